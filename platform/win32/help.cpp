// The help engine on Win32: the help file's text in the program's own help
// window. Current Windows has no engine for help files of the old kind, and
// handing an HTML file to the system's browser would open whatever it links
// to; this reads the file and nothing else.
#include "platform/help.h"

#include <optional>
#include <string>

#include "platform/help_file_check.h"
#include "platform/help_text.h"
#include "platform/win32/help_window.h"
#include "platform/win32/text.h"
#include "platform/win32/window_state.h"

namespace ampliq::platform {
namespace {

// A regular file that can be opened for reading; its handle.
HANDLE OpenRegularFile(const std::string& path) {
    const HANDLE file = ::CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    BY_HANDLE_FILE_INFORMATION info{};
    if (::GetFileType(file) != FILE_TYPE_DISK || !::GetFileInformationByHandle(file, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        ::CloseHandle(file);
        return nullptr;
    }
    return file;
}

bool IsReadableFile(const std::string& path) {
    const HANDLE file = OpenRegularFile(path);
    if (file == nullptr) return false;
    ::CloseHandle(file);
    return true;
}

// The file's bytes when it is within the engine's size limit; no more than
// the limit is read should it grow meanwhile.
std::optional<std::string> ReadHelpBytes(const std::string& path) {
    const HANDLE file = OpenRegularFile(path);
    if (file == nullptr) return std::nullopt;
    LARGE_INTEGER size{};
    std::optional<std::string> bytes;
    if (::GetFileSizeEx(file, &size) && size.QuadPart <= LONGLONG(kMaxHelpFileBytes)) {
        std::string buffer(kMaxHelpFileBytes + 1, '\0');
        ::DWORD total = 0;
        ::DWORD read = 0;
        while (total < buffer.size() &&
               ::ReadFile(file, buffer.data() + total, static_cast<DWORD>(buffer.size() - total),
                          &read, nullptr) &&
               read > 0) {
            total += read;
        }
        if (total <= kMaxHelpFileBytes) {
            buffer.resize(total);
            bytes = std::move(buffer);
        }
    }
    ::CloseHandle(file);
    return bytes;
}

std::wstring WideFromUtf16(std::u16string_view text) {
    return std::wstring(text.begin(), text.end());
}

}  // namespace

std::string FindHelpFile(const char* lpszHelp) {
    if (lpszHelp == nullptr || *lpszHelp == '\0') return {};
    const std::string given = lpszHelp;
    if (IsReadableFile(given)) return given;
    // An installed copy may keep its help in the shared data folder.
    const CWinApp* app = AfxGetApp();
    if (app == nullptr || app->m_pszAppName == nullptr) return {};
    std::string folder = ModulePath();
    folder.resize(folder.find_last_of("/\\") + 1);
    const std::string installed = folder + "../share/" + app->m_pszAppName + "/" +
                                  given.substr(given.find_last_of("/\\") + 1);
    return IsReadableFile(installed) ? installed : std::string();
}

BOOL WinHelp(CWnd* pOwner, const char* lpszHelp, UINT uCommand, DWORD_PTR dwData) {
    if (uCommand == HELP_QUIT) {
        CloseHelpWindow();
        return TRUE;
    }
    if (uCommand != HELP_CONTEXT && uCommand != HELP_CONTENTS) return FALSE;

    const std::string path = FindHelpFile(lpszHelp);
    if (path.empty()) return FALSE;
    const std::optional<std::string> bytes = ReadHelpBytes(path);
    if (!bytes) return FALSE;
    const std::u16string html = DecodeHelpFile(*bytes);
    if (CheckHelpFile(html) != HelpFileFault::kNone) return FALSE;

    const HelpPage page = RenderHelpText(html);
    std::size_t offset = 0;
    if (uCommand == HELP_CONTEXT) {
        if (auto topic = TopicOffset(page, std::uint64_t{dwData})) offset = *topic;
    }
    std::wstring title = WideFromUtf16(page.title);
    if (title.empty()) {
        const CWinApp* app = AfxGetApp();
        title = WideFromLatin1(app && app->m_pszAppName ? app->m_pszAppName : "") + L" Help";
    }
    const HWND beside = pOwner ? WindowState::Of(*pOwner).hwnd : nullptr;
    return ShowHelpWindow(title, WideFromUtf16(page.text), offset, beside);
}

}  // namespace ampliq::platform
