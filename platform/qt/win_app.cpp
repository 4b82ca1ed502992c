#include "platform/win_app.h"

#include <QApplication>
#include <QFile>
#include <QMetaObject>
#include <QPointer>

#include "platform/backend.h"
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

struct QuitState {
    bool requested = false;
    int exitCode = 0;
    bool running = false;  // inside CWinApp::Run's loop
};
QuitState quitState;

}  // namespace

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

std::string TextFromFileName(std::string_view fileName) {
    // File names are in the system's encoding.
    return ToLatin1(QFile::decodeName(QByteArray(fileName.data(), qsizetype(fileName.size()))));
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
        QCoreApplication::setApplicationName(FromLatin1(app->m_pszAppName));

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
    if (const CWinApp* app = AfxGetApp(); app && app->m_pszAppName)
        return FromLatin1(app->m_pszAppName);
    return qApp ? QCoreApplication::applicationName() : QString();
}

}  // namespace ampliq::platform
