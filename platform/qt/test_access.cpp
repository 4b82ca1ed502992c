// The Qt widgets behind the framework's windows.
#include "platform/qt/test_access.h"

#include "platform/qt/dialog_button.h"
#include "platform/qt/window_state.h"
#include "platform/qt/window_widget.h"

namespace ampliq::platform {

QWidget* WidgetOf(const CWnd& wnd) {
    return WindowState::Of(wnd).widget;
}

QWidget* DialogItemOf(const CWnd& wnd, int nID) {
    return WindowState::Of(wnd).WidgetOf(nID);
}

// Relies on controls and widgets sharing their indexes; an index of 0 or more also proves that
// WindowOf found a window.
int DialogItemId(const QWidget* widget) {
    const int index = DialogItemIndex(widget);
    if (index < 0) return kNoId;
    return WindowState::Of(*WindowOf(widget)).controls[static_cast<std::size_t>(index)].id;
}

// Climbs to the top-level widget first, so any child finds its framework window; null under
// another kind of top-level window.
CWnd* WindowOf(const QWidget* widget) {
    if (widget == nullptr) return nullptr;
    const auto* window = dynamic_cast<const WindowWidget*>(widget->window());
    return window ? window->Wnd() : nullptr;
}

int DialogItemIndex(const QWidget* widget) {
    const CWnd* wnd = WindowOf(widget);
    if (wnd == nullptr) return -1;
    const std::vector<QPointer<QWidget>>& widgets = WindowState::Of(*wnd).widgets;
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        const QWidget* control = widgets[i];
        // A part inside a control counts as the control: an inner line edit of the widget at index
        // 3 gives 3. Entries whose widget has been destroyed read as null and are passed over, so
        // later indexes don't shift.
        if (control && (control == widget || control->isAncestorOf(widget))) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Null for an index out of range, and also for a control whose widget is gone.
QWidget* DialogItemAt(const CWnd& wnd, int index) {
    const std::vector<QPointer<QWidget>>& widgets = WindowState::Of(wnd).widgets;
    if (index < 0 || static_cast<std::size_t>(index) >= widgets.size()) return nullptr;
    return widgets[static_cast<std::size_t>(index)];
}

bool HasDefaultButtonLook(const QWidget* button) {
    const auto* dialogButton = dynamic_cast<const DialogButton*>(button);
    return dialogButton && dialogButton->HasDefaultLook();
}

}  // namespace ampliq::platform
