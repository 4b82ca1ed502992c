// Start-up, the message loop and the end of the program on Win32.
#include "platform/win_app.h"

#include <string>

#include "platform/backend.h"
#include "platform/win32/help_window.h"
#include "platform/win32/text.h"
#include "platform/win32/window_state.h"

namespace ampliq::platform {
namespace {

struct QuitState {
    bool requested = false;
    int exitCode = 0;
};
QuitState quitState;

}  // namespace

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

int CWinApp::Run() {
    MSG msg;
    while (!quitState.requested && ::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return ExitInstance();
}

int CWinApp::ExitInstance() {
    return quitState.exitCode;
}

// File names come as UTF-8, as the system's wide ones convert to.
std::string TextFromFileName(std::string_view fileName) {
    return Latin1FromWide(WideFromUtf8(fileName));
}

void AfxPostQuitMessage(int nExitCode) {
    quitState.requested = true;
    quitState.exitCode = nExitCode;
    ::PostQuitMessage(nExitCode);
}

int AfxWinMain(int, char*[]) {
    CWinApp* app = AfxGetApp();
    if (app == nullptr) return -1;
    quitState = QuitState{};
    AfxWinInit(*app, ModulePath());

    int exitCode = 0;
    if (!app->InitApplication() || !app->InitInstance()) {
        if (app->m_pMainWnd != nullptr) app->m_pMainWnd->DestroyWindow();
        exitCode = app->ExitInstance();
    } else {
        exitCode = app->Run();
    }
    CloseHelpWindow();
    return exitCode;
}

int AfxMessageBox(const char* lpszText, UINT nType) {
    CWnd* owner = InnermostModalDialog();
    if (owner == nullptr) owner = AfxGetMainWnd();
    if (owner != nullptr) return owner->MessageBox(lpszText, nullptr, nType);
    const CWinApp* app = AfxGetApp();
    const char* caption = app && app->m_pszAppName ? app->m_pszAppName : "";
    return ::MessageBoxW(nullptr, WideFromLatin1(lpszText ? lpszText : "").c_str(),
                         WideFromLatin1(caption).c_str(), nType);
}

}  // namespace ampliq::platform
