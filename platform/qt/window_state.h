// What a CWnd keeps on the Qt side: its widget and its controls' widgets,
// paint context and modal run, beside the window core. Private to
// platform/.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <future>
#include <optional>
#include <utility>
#include <vector>

#include "platform/common/window_core.h"
#include "platform/qt/window_widget.h"

class QEventLoop;
class QPainter;

namespace ampliq::platform {

struct IconHandle {
    QImage large;  // SM_CXICON x SM_CYICON, or the nearest size the resource has
    QImage small;  // SM_CXSMICON x SM_CYSMICON, or the nearest
    // Every size the resource has, for the window's icon. They are decoded
    // on a thread of their own while the first window is being built.
    const std::vector<QPixmap>& Sizes() const;
    mutable std::future<std::vector<QImage>> decoding;
    mutable std::vector<QPixmap> sizes;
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
    // The icons last given to the widget: setting the same again would send
    // every size to the window system again.
    std::optional<std::pair<HICON, HICON>> shownIcons;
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
