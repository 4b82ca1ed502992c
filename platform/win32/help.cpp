// The help engine on Win32: the help file's text in the program's own help
// window. Current Windows has no engine for help files of the old kind, and
// handing an HTML file to the system's browser would open whatever it links
// to; this reads the file and nothing else.
#include "platform/help.h"

#include <cstdint>
#include <optional>
#include <string>

#include "platform/help/model.h"
#include "platform/help_file.h"
#include "platform/win32/help_window.h"
#include "platform/win32/text.h"
#include "platform/win32/window_state.h"

namespace ampliq::platform {
namespace {

std::wstring WideFromUtf16(std::u16string_view text) {
    return std::wstring(text.begin(), text.end());
}

}  // namespace

BOOL WinHelp(CWnd* pOwner, const char* lpszHelp, UINT uCommand, DWORD_PTR dwData) {
    if (uCommand == HELP_QUIT) {
        CloseHelpWindow();
        return TRUE;
    }
    if (uCommand != HELP_CONTEXT && uCommand != HELP_CONTENTS) return FALSE;

    const std::optional<std::u16string> html = LoadHelpFile(lpszHelp);
    if (!html) return FALSE;

    const HelpModelResult read = ReadHelpModel(*html);
    if (read.fault != HelpModelFault::kNone) return FALSE;
    // A topic is the anchor named by its context number's digits.
    std::u16string topic;
    if (uCommand == HELP_CONTEXT) {
        for (char digit : std::to_string(std::uint64_t{dwData}))
            topic += static_cast<char16_t>(digit);
    }
    std::wstring title = WideFromUtf16(read.model.title);
    if (title.empty()) {
        const CWinApp* app = AfxGetApp();
        title = WideFromLatin1(app && app->m_pszAppName ? app->m_pszAppName : "") + L" Help";
    }
    const HWND beside = pOwner ? WindowState::Of(*pOwner).hwnd : nullptr;
    return ShowHelpWindow(title, read.model, topic, beside);
}

}  // namespace ampliq::platform
