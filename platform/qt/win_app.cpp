#include "platform/win_app.h"

#include <QApplication>
#include <QFile>
#include <QMetaObject>
#include <QPointer>

#include "platform/dialog.h"
#include "platform/help.h"
#include "platform/qt/bridge.h"
#include "platform/qt/message_box.h"
#include "platform/qt/resources_qt.h"
#include "platform/qt/text.h"
#include "platform/qt/window_state.h"
#include "platform/resources.h"

namespace ampliq::platform {
namespace {

CWinApp* theApp = nullptr;

struct QuitState {
    bool requested = false;
    int exitCode = 0;
    bool running = false;  // inside CWinApp::Run's loop
};
QuitState quitState;

std::string_view FileNameOf(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string AppNameFromExecutable(std::string_view exePath) {
    const std::string_view name = FileNameOf(exePath);
    return std::string(name.substr(0, name.find_last_of('.')));
}

std::string HelpPathFromExecutable(std::string_view exePath) {
    const std::size_t nameStart = exePath.size() - FileNameOf(exePath).size();
    const std::size_t dot = exePath.find_last_of('.');
    const bool hasExtension = dot != std::string_view::npos && dot >= nameStart;
    return std::string(hasExtension ? exePath.substr(0, dot) : exePath) + ".HLP";
}

// ---- CWinApp

constinit const MessageMap CWinApp::messageMap{&CCmdTarget::messageMap, {}};

const MessageMap* CWinApp::GetMessageMap() const {
    return &messageMap;
}

CWinApp::CWinApp(const char* lpszAppName) {
    if (lpszAppName != nullptr) {
        m_appName = lpszAppName;
        m_pszAppName = m_appName.c_str();
    }
    theApp = this;
}

CWinApp::~CWinApp() {
    if (theApp == this) theApp = nullptr;
}

BOOL CWinApp::InitApplication() {
    return TRUE;
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::Run() {
    if (!quitState.requested && qApp != nullptr) {
        quitState.running = true;
        QApplication::exec();
        quitState.running = false;
    }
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
    for (CWnd* wnd = WindowOf(QApplication::focusWidget()); wnd != nullptr;
         wnd = WindowState::Of(*wnd).owner) {
        asked.push_back(wnd);
    }
    if (const auto modal = RunningModalDialogs(); !modal.empty()) asked.push_back(modal.back());
    asked.push_back(m_pMainWnd);

    DWORD_PTR context = 0;
    for (CWnd* wnd : asked) {
        if (wnd == nullptr || !wnd->IsWindow()) continue;
        context = static_cast<DWORD_PTR>(wnd->SendMessage(WM_COMMANDHELP));
        if (context != 0) break;
    }
    if (context != 0) {
        WinHelp(context, HELP_CONTEXT);
    } else {
        WinHelp(0, HELP_CONTENTS);
    }
}

void CWinApp::WinHelp(DWORD_PTR dwData, UINT nCmd) {
    if (!platform::WinHelp(m_pMainWnd, m_pszHelpFilePath, nCmd, dwData)) {
        AfxMessageBox(ToLatin1(FrameworkString(AFX_IDP_FAILED_TO_LAUNCH_HELP)).c_str(),
                      MB_ICONEXCLAMATION);
    }
}

CWinApp* AfxGetApp() {
    return theApp;
}

CWnd* AfxGetMainWnd() {
    return theApp ? theApp->m_pMainWnd : nullptr;
}

void AfxWinInit(CWinApp& app, std::string_view exePath) {
    const std::string baseName = AppNameFromExecutable(exePath);
    if (app.m_pszAppName == nullptr) {
        const std::string title = LoadString(AFX_IDS_APP_TITLE);
        // File names are in the system's encoding; the name is a text.
        app.m_appName = title.empty() ? ToLatin1(QFile::decodeName(baseName.c_str())) : title;
        app.m_pszAppName = app.m_appName.c_str();
    }
    app.m_exeName = baseName;
    app.m_pszExeName = app.m_exeName.c_str();
    app.m_helpFilePath = HelpPathFromExecutable(exePath);
    app.m_pszHelpFilePath = app.m_helpFilePath.c_str();
    app.m_profileName = baseName + ".INI";
    app.m_pszProfileName = app.m_profileName.c_str();
    if (qApp != nullptr) QCoreApplication::setApplicationName(FromLatin1(app.m_pszAppName));
}

void AfxPostQuitMessage(int nExitCode) {
    quitState.requested = true;
    quitState.exitCode = nExitCode;
    if (quitState.running && qApp != nullptr) {
        QMetaObject::invokeMethod(
            qApp, [nExitCode] { QCoreApplication::exit(nExitCode); }, Qt::QueuedConnection);
    }
}

int AfxWinMain(int argc, char* argv[]) {
    CWinApp* app = AfxGetApp();
    if (app == nullptr) return -1;

    // Qt sees the program's name only, so that no option on the command line
    // (-reverse, -style, ...) changes anything.
    static std::string programName = argc > 0 && argv && argv[0] ? argv[0] : "";
    static int qtArgc = 1;
    static char* qtArgv[] = {programName.data(), nullptr};
    int exitCode = 0;
    {
        QApplication qtApp(qtArgc, qtArgv);
        QGuiApplication::setQuitOnLastWindowClosed(false);
        // Lets docks and task switchers match the windows to the desktop entry
        // (and is the app id on Wayland).
        QGuiApplication::setDesktopFileName(QStringLiteral(AMPLIQ_DESKTOP_FILE_NAME));
        quitState = QuitState{};
        AfxWinInit(*app, QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString());

        if (!app->InitApplication() || !app->InitInstance()) {
            if (app->m_pMainWnd != nullptr) app->m_pMainWnd->DestroyWindow();
            exitCode = app->ExitInstance();
        } else {
            exitCode = app->Run();
        }
        AfxWinTerm();
    }
    return exitCode;
}

int AfxMessageBox(const char* lpszText, UINT nType) {
    QWidget* owner = nullptr;
    if (const auto modal = RunningModalDialogs(); !modal.empty()) {
        owner = WidgetOf(*modal.back());
    } else if (CWnd* main = AfxGetMainWnd()) {
        owner = WidgetOf(*main);
    }
    return ShowMessageBox(owner, FromLatin1(lpszText), ApplicationName(), nType);
}

QString ApplicationName() {
    if (theApp && theApp->m_pszAppName) return FromLatin1(theApp->m_pszAppName);
    return qApp ? QCoreApplication::applicationName() : QString();
}

}  // namespace ampliq::platform
