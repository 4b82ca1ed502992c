// WinHelp, the same on every backend: the help file read into its model,
// the window's title, and the topic of a context number; the backend only
// shows the model (backend.h).
#include <string>

#include "platform/common/backend.h"
#include "platform/help.h"
#include "platform/help/model.h"
#include "platform/help_file.h"
#include "platform/win_app.h"

namespace ampliq::platform {

BOOL WinHelp(CWnd* pOwner, const char* lpszHelp, UINT uCommand, DWORD_PTR dwData) {
    if (uCommand == HELP_QUIT) {
        CloseHelpWindow();
        return TRUE;
    }
    if (uCommand != HELP_CONTEXT && uCommand != HELP_CONTENTS) return FALSE;

    const std::optional<std::u16string> html = LoadHelpFile(lpszHelp);
    if (!html) return FALSE;
    HelpModelResult read = ReadHelpModel(*html);
    if (read.fault != HelpModelFault::kNone) return FALSE;
    if (read.model.title.empty()) {
        // ISO 8859-1 is the first block of UTF-16.
        for (const char c : std::string_view(AfxGetAppName()))
            read.model.title += static_cast<char16_t>(static_cast<unsigned char>(c));
        read.model.title += u" Help";
    }
    // A topic is the anchor named by its context number's digits.
    const std::string topic = uCommand == HELP_CONTEXT ? std::to_string(dwData) : std::string();
    return ShowHelpModel(pOwner, read.model, topic) ? TRUE : FALSE;
}

}  // namespace ampliq::platform
