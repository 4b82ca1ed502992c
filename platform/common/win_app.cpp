// The application object and start-up, the same on every backend: its
// registration, names, icons, the help command, the shape of start-up and
// the quit request. The backend starts the windowing system and runs its
// message loop (backend.h).
#include "platform/win_app.h"

#include <memory>
#include <vector>

#include "platform/common/backend.h"
#include "platform/common/for_backends.h"
#include "platform/common/resource_lookup.h"
#include "platform/help.h"
#include "platform/resources.h"

namespace ampliq::platform {
namespace {

// Set by the constructor and cleared by the destructor; AfxGetApp and the other global functions
// read it, and cope with null.
CWinApp* theApp = nullptr;

struct QuitState {
    bool requested = false;
    int exitCode = 0;
};
// Kept apart from the backend's loop so that a quit posted before the loop starts is still seen by
// Run, and its code by ExitInstance.
QuitState quitState;

// On Windows a backslash separates folders too.
#ifdef _WIN32
constexpr const char* kPathSeparators = "/\\";
#else
constexpr const char* kPathSeparators = "/";
#endif

std::string_view FileNameOf(std::string_view path) {
    const std::size_t slash = path.find_last_of(kPathSeparators);
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

// Only the last extension goes: "/opt/tool.v2.exe" gives "tool.v2". Without a dot the whole name
// is kept, because substr accepts npos as its length.
std::string AppNameFromExecutable(std::string_view exePath) {
    const std::string_view name = FileNameOf(exePath);
    return std::string(name.substr(0, name.find_last_of('.')));
}

std::string HelpPathFromExecutable(std::string_view exePath) {
    const std::size_t nameStart = exePath.size() - FileNameOf(exePath).size();
    const std::size_t dot = exePath.find_last_of('.');
    // A dot in a folder name is no extension: in "/opt/a.b/tool" the dot is at 6 but the name
    // starts at 9, so the result is "/opt/a.b/tool.HLP".
    const bool hasExtension = dot != std::string_view::npos && dot >= nameStart;
    return std::string(hasExtension ? exePath.substr(0, dot) : exePath) + ".HLP";
}

constinit const MessageMap CWinApp::messageMap{&CCmdTarget::messageMap, {}};

const MessageMap* CWinApp::GetMessageMap() const {
    return &messageMap;
}

// A null name leaves m_pszAppName null, which tells AfxWinInit to choose one.
CWinApp::CWinApp(const char* lpszAppName) {
    if (lpszAppName != nullptr) {
        m_appName = lpszAppName;
        m_pszAppName = m_appName.c_str();
    }
    theApp = this;
}

CWinApp::~CWinApp() {
    // A later application object may have taken the place; it must not be unregistered here.
    if (theApp == this) theApp = nullptr;
}

BOOL CWinApp::InitApplication() {
    return TRUE;
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::Run() {
    // A quit requested during InitInstance ends the program without entering the loop.
    if (!quitState.requested) RunMessageLoop();
    return ExitInstance();
}

int CWinApp::ExitInstance() {
    return quitState.exitCode;
}

BOOL CWinApp::Enable3dControlsStatic() {
    return TRUE;
}

HICON CWinApp::LoadIcon(UINT nIDResource) const {
    return platform::LoadIcon(nIDResource);
}

void CWinApp::OnHelp() {
    // The first window that names a context: the focus window and its owners,
    // the innermost modal dialog, the main window.
    std::vector<CWnd*> asked;
    // From the inside out, so that the most specific context wins. Null entries are allowed in the
    // list and skipped below.
    for (CWnd* wnd = FocusWindow(); wnd != nullptr; wnd = OwnerOf(*wnd)) asked.push_back(wnd);
    asked.push_back(InnermostModalDialog());
    asked.push_back(m_pMainWnd);

    DWORD_PTR context = 0;
    for (CWnd* wnd : asked) {
        if (wnd == nullptr || !wnd->IsWindow()) continue;
        context = static_cast<DWORD_PTR>(wnd->SendMessage(WM_COMMANDHELP));
        // Zero means that the window names no context; the next one is asked, and if all answer
        // zero the contents are shown.
        if (context != 0) break;
    }
    if (context != 0) {
        WinHelp(context, HELP_CONTEXT);
    } else {
        WinHelp(0, HELP_CONTENTS);
    }
}

// Running out of memory, or anything else that goes wrong in the help
// engine, is its failure: the calculator and its values stay.
void CWinApp::WinHelp(DWORD_PTR dwData, UINT nCmd) {
    bool shown = false;
    try {
        shown = platform::WinHelp(m_pMainWnd, m_pszHelpFilePath, nCmd, dwData) != FALSE;
    } catch (...) {
        shown = false;
    }
    if (!shown) {
        AfxMessageBox(FrameworkText(AFX_IDP_FAILED_TO_LAUNCH_HELP).c_str(), MB_ICONEXCLAMATION);
    }
}

// The title comes from the constructor, else the resource set, else the executable's name. Only
// that last one is converted to ISO 8859-1; m_exeName and the help path keep the system's
// encoding, as they name files. The public pointers point into the strings beside them, so
// changing a string means setting its pointer again.
void AfxWinInit(CWinApp& app, std::string_view exePath) {
    const std::string baseName = AppNameFromExecutable(exePath);
    if (app.m_pszAppName == nullptr) {
        const std::string title = LoadString(AFX_IDS_APP_TITLE);
        app.m_appName = title.empty() ? TextFromFileName(baseName) : title;
        app.m_pszAppName = app.m_appName.c_str();
    }
    app.m_exeName = baseName;
    app.m_pszExeName = app.m_exeName.c_str();
    app.m_helpFilePath = HelpPathFromExecutable(exePath);
    app.m_pszHelpFilePath = app.m_helpFilePath.c_str();
}

int AfxWinMain(int argc, char* argv[]) {
    CWinApp* app = AfxGetApp();
    if (app == nullptr) return -1;
    // Held in a local until this function returns, so the windowing system outlives AfxWinTerm.
    const std::shared_ptr<void> system = StartWindowingSystem(argc, argv);
    // Cleared before initialisation, so that a quit posted by InitApplication or InitInstance
    // counts.
    quitState = QuitState{};
    AfxWinInit(*app, ExecutablePath());
    NameApplication(app->m_pszAppName);

    int exitCode = 0;
    // InitInstance is not called when InitApplication fails. Either failure skips Run, so
    // ExitInstance has to be called here.
    if (!app->InitApplication() || !app->InitInstance()) {
        if (app->m_pMainWnd != nullptr) app->m_pMainWnd->DestroyWindow();
        exitCode = app->ExitInstance();
    } else {
        exitCode = app->Run();
    }
    AfxWinTerm();
    return exitCode;
}

void AfxPostQuitMessage(int nExitCode) {
    // Recorded before the backend is told, so the state is already set if PostQuit acts at once.
    quitState.requested = true;
    quitState.exitCode = nExitCode;
    PostQuit(nExitCode);
}

int AfxMessageBox(const char* lpszText, UINT nType) {
    // A running modal dialog comes before the main window, so that the box belongs to the window
    // the user is working in.
    CWnd* owner = InnermostModalDialog();
    if (owner == nullptr) owner = AfxGetMainWnd();
    if (owner != nullptr) return owner->MessageBox(lpszText, nullptr, nType);
    return ShowOwnerlessMessageBox(lpszText, nType);
}

CWinApp* AfxGetApp() {
    return theApp;
}

CWnd* AfxGetMainWnd() {
    return theApp ? theApp->m_pMainWnd : nullptr;
}

const char* AfxGetAppName() {
    return theApp && theApp->m_pszAppName ? theApp->m_pszAppName : "";
}

}  // namespace ampliq::platform
