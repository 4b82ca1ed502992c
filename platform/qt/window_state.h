// What a CWnd keeps on the Qt side: its widget and its controls' widgets,
// paint context and modal run, beside the window core. Private to
// platform/.
#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "platform/common/window_core.h"
#include "platform/qt/window_widget.h"

class QEventLoop;
class QPainter;

namespace ampliq::platform {

struct IconHandle {
    QImage large;               // SM_CXICON x SM_CYICON, or the nearest size the resource has
    QImage small;               // SM_CXSMICON x SM_CYSMICON, or the nearest
    std::vector<QImage> sizes;  // every size the resource has, for the window's icon
};

struct DeviceContext {
    QPainter* painter = nullptr;
    QWidget* widget = nullptr;
};

class WindowWidget;

struct WindowState : WindowCore {
    CWnd* wnd = nullptr;
    QPointer<WindowWidget> widget;
    // The controls' widgets, in the core's order. They stay enabled while
    // the window is disabled (the core's `disabled`).
    std::vector<QPointer<QWidget>> widgets;
    bool painting = false;
    DeviceContext paintContext;
    // The dialog or message box running modally over this window.
    QPointer<QWidget> modalPopup;
    // This dialog's modal run: its loop, and what it hands back to its owner
    // after (where the owner's focus was, and the popup it had before).
    QEventLoop* modalLoop = nullptr;
    QPointer<QWidget> ownerFocus;
    QPointer<QWidget> ownerPopup;

    static WindowState& Of(CWnd& wnd) { return *wnd.m_state; }
    static const WindowState& Of(const CWnd& wnd) { return *wnd.m_state; }

    // The widget of the control with that number; null when none.
    QWidget* WidgetOf(int id) const;
    int IndexOfFocus() const;  // control holding the focus, or -1
};

}  // namespace ampliq::platform
