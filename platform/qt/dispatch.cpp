/*
 * Sends a message to a window's handler while a count on its widget marks the widget as busy.
 */
#include "platform/qt/dispatch.h"

#include <QPointer>

#include "platform/common/backend.h"
#include "platform/common/for_backends.h"
#include "platform/qt/window_state.h"
#include "platform/qt/window_widget.h"

namespace ampliq::platform {

LRESULT DispatchFromSystem(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The widget outlives a handler that destroys its window.
    QPointer<WindowWidget> widget = WindowState::Of(wnd).widget;
    if (widget) ++widget->busy;
    // Lowers the count on every way out, unless the widget is gone; a count, because dispatches
    // can nest.
    struct Release {
        QPointer<WindowWidget>& widget;
        ~Release() {
            if (widget) --widget->busy;
        }
    } release{widget};
    return GuardedSend(wnd, message, wParam, lParam);
}

}  // namespace ampliq::platform
