// Start-up, the message loop and the quit request on Win32.
#include "platform/win_app.h"

#include <string>

#include "platform/common/backend.h"
#include "platform/win32/help_window.h"
#include "platform/win32/text.h"
#include "platform/win32/window_state.h"

namespace ampliq::platform {

std::string ModulePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return Utf8FromWide(path);
        }
        path.resize(path.size() * 2);
    }
}

std::shared_ptr<void> StartWindowingSystem(int, char*[]) {
    // The system is there already; its command line is ignored.
    return nullptr;
}

std::string ExecutablePath() {
    return ModulePath();
}

void NameApplication(const char*) {}

// File names come as UTF-8, as the system's wide ones convert to.
std::string TextFromFileName(std::string_view fileName) {
    return Latin1FromWide(WideFromUtf8(fileName));
}

void RunMessageLoop() {
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

void PostQuit(int exitCode) {
    ::PostQuitMessage(exitCode);
}

void AfxWinTerm() {
    CloseHelpWindow();
}

int ShowOwnerlessMessageBox(const char* text, UINT type) {
    return ::MessageBoxW(nullptr, WideFromLatin1(text ? text : "").c_str(),
                         WideFromLatin1(AfxGetAppName()).c_str(), type);
}

}  // namespace ampliq::platform
