/*
 * Keeps exceptions from message handlers out of the system's callbacks by turning each into a
 * message box and a result of 0.
 */
#include <exception>
#include <new>
#include <string>

#include "platform/common/backend.h"
#include "platform/common/for_backends.h"

namespace ampliq::platform {

LRESULT GuardedSend(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    std::string report;
    try {
        return wnd.SendMessage(message, wParam, lParam);
    } catch (const std::bad_alloc&) {
        report = "Out of memory.";
    } catch (const std::exception& e) {
        report = e.what();
    } catch (...) {
    }
    // An exception whose own text is empty gets the general wording too, like one of unknown type.
    if (report.empty()) {
        report = message == WM_COMMAND ? "Command failed." : "Internal application error.";
    }
    wnd.MessageBox(report.c_str(), nullptr, MB_ICONEXCLAMATION);
    return 0;
}

}  // namespace ampliq::platform
