// The help model in the program's own Win32 help window. Current Windows
// has no engine for help files of the old kind, and handing an HTML file to
// the system's browser would open whatever it links to.
#include <string>

#include "platform/common/backend.h"
#include "platform/help/model.h"
#include "platform/win32/help_window.h"
#include "platform/win32/text.h"
#include "platform/win32/window_state.h"

namespace ampliq::platform {
namespace {

std::wstring WideFromUtf16(std::u16string_view text) {
    return std::wstring(text.begin(), text.end());
}

}  // namespace

bool ShowHelpModel(CWnd* owner, const HelpModel& model, const std::string& topic) {
    const HWND beside = owner ? WindowState::Of(*owner).hwnd : nullptr;
    return ShowHelpWindow(WideFromUtf16(model.title), model,
                          std::u16string(topic.begin(), topic.end()), beside);
}

}  // namespace ampliq::platform
