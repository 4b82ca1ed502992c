// Start-up, the message loop and the quit request on Qt.
#include "platform/win_app.h"

#include <QApplication>
#include <QFile>
#include <QMetaObject>

#include "platform/backend.h"
#include "platform/qt/help_viewer.h"
#include "platform/qt/text.h"

namespace ampliq::platform {
namespace {

bool loopRunning = false;  // inside RunMessageLoop

}  // namespace

std::shared_ptr<void> StartWindowingSystem(int argc, char* argv[]) {
    // Qt sees the program's name only, so that no option on the command line
    // (-reverse, -style, ...) changes anything.
    static std::string programName = argc > 0 && argv && argv[0] ? argv[0] : "";
    static int qtArgc = 1;
    static char* qtArgv[] = {programName.data(), nullptr};
    auto qtApp = std::make_shared<QApplication>(qtArgc, qtArgv);
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // Lets docks and task switchers match the windows to the desktop entry
    // (and is the app id on Wayland).
    QGuiApplication::setDesktopFileName(QStringLiteral(AMPLIQ_DESKTOP_FILE_NAME));
    return qtApp;
}

std::string ExecutablePath() {
    return QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
}

void NameApplication(const char* name) {
    QCoreApplication::setApplicationName(FromLatin1(name));
}

std::string TextFromFileName(std::string_view fileName) {
    // File names are in the system's encoding.
    return ToLatin1(QFile::decodeName(QByteArray(fileName.data(), qsizetype(fileName.size()))));
}

void RunMessageLoop() {
    if (qApp == nullptr) return;
    loopRunning = true;
    QApplication::exec();
    loopRunning = false;
}

void AfxWinTerm() {
    delete TheHelpViewer();
    // Windows destroyed from their own handlers are deleted later; now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void PostQuit(int exitCode) {
    if (loopRunning && qApp != nullptr) {
        QMetaObject::invokeMethod(
            qApp, [exitCode] { QCoreApplication::exit(exitCode); }, Qt::QueuedConnection);
    }
}

}  // namespace ampliq::platform
