// What a CWnd keeps on the Qt side: its widget and controls, owner, icons,
// system menu, paint context and modal run. Private to platform/.
#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "platform/dialog_template.h"
#include "platform/qt/window_widget.h"
#include "platform/wnd.h"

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

struct WindowState {
    struct Control {
        ControlKind kind;
        int id;
        std::uint32_t style;
        QPointer<QWidget> widget;
    };

    CWnd* wnd = nullptr;
    QPointer<WindowWidget> widget;
    CWnd* owner = nullptr;
    std::vector<Control> controls;  // template order
    UINT defaultId = IDOK;
    CMenu systemMenu;
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
    bool painting = false;
    DeviceContext paintContext;
    // EnableWindow(FALSE): the window takes no input but looks the same, so
    // the Qt widget itself stays enabled.
    bool disabled = false;
    // The dialog or message box running modally over this window.
    QPointer<QWidget> modalPopup;
    // This dialog's modal run: its loop, and what it hands back to its owner
    // after (where the owner's focus was, and the popup it had before).
    QEventLoop* modalLoop = nullptr;
    QPointer<QWidget> ownerFocus;
    QPointer<QWidget> ownerPopup;

    static WindowState& Of(CWnd& wnd) { return *wnd.m_state; }
    static const WindowState& Of(const CWnd& wnd) { return *wnd.m_state; }

    const Control* FindControl(int id) const;
    int IndexOfFocus() const;  // control holding the focus, or -1
};

}  // namespace ampliq::platform
