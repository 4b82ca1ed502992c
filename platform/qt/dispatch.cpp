#include "platform/qt/dispatch.h"

#include <exception>
#include <new>

#include "platform/qt/bridge.h"
#include "platform/qt/message_box.h"
#include "platform/qt/resources_qt.h"
#include "platform/qt/window_state.h"
#include "platform/qt/window_widget.h"

namespace ampliq::platform {

LRESULT DispatchFromSystem(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const char* fallback =
        message == WM_COMMAND ? "Command failed." : "Internal application error.";
    QString report;
    QPointer<WindowWidget> widget = WindowState::Of(wnd).widget;
    if (widget) ++widget->busy;
    struct Release {
        QPointer<WindowWidget>& widget;
        ~Release() {
            if (widget) --widget->busy;
        }
    } release{widget};
    try {
        return wnd.SendMessage(message, wParam, lParam);
    } catch (const std::bad_alloc&) {
        report = QStringLiteral("Out of memory.");
    } catch (const std::exception& e) {
        report = *e.what() ? QString::fromLatin1(e.what()) : QString::fromLatin1(fallback);
    } catch (...) {
        report = QString::fromLatin1(fallback);
    }
    ShowMessageBox(WidgetOf(wnd), report, ApplicationName(), MB_ICONEXCLAMATION);
    return 0;
}

}  // namespace ampliq::platform
