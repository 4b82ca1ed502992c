// Start-up, the message loop and the quit request on Qt.
#include "platform/win_app.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMetaObject>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#if AMPLIQ_HAVE_XCB
#include <xcb/xcb.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#endif

#include "platform/common/backend.h"
#include "platform/qt/help_viewer.h"
#include "platform/qt/text.h"

namespace ampliq::platform {
namespace {

bool loopRunning = false;  // inside RunMessageLoop

// Whether one of the platforms Qt will try ("xcb", "wayland;xcb", "xcb:args",
// as QT_QPA_PLATFORM names them; unset, the desktop's) has a display to talk
// to. Others (offscreen, vnc, ...) need none.
bool HasDisplay() {
    const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
    const QList<QByteArray> platforms =
        chosen.isEmpty() ? QList<QByteArray>{"xcb", "wayland"} : chosen.split(';');
    for (const QByteArray& entry : platforms) {
        const QByteArray name = entry.split(':').front().trimmed();
        if (name == "xcb") {
            if (!qEnvironmentVariableIsEmpty("DISPLAY")) return true;
        } else if (name.startsWith("wayland")) {
            // Without WAYLAND_DISPLAY the client library tries wayland-0.
            if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
                QFileInfo::exists(
                    QDir(qEnvironmentVariable("XDG_RUNTIME_DIR")).filePath("wayland-0")))
                return true;
        } else {
            return true;
        }
    }
    return false;
}

const char* startingProgram = "";  // argv[0] while Qt starts

std::string Complaint(const char* what, const QString& why) {
    return QStringLiteral("%1: %2: %3\n")
        .arg(QFileInfo(QFile::decodeName(startingProgram)).fileName(), QString::fromLatin1(what),
             why)
        .toLocal8Bit()
        .toStdString();
}

void SayWhy(const char* what, const QString& why) {
    std::fputs(Complaint(what, why).c_str(), stderr);
    std::fflush(stderr);
}

[[noreturn]] void NoWindow(const QString& why) {
    SayWhy("cannot open the window", why);
    // Qt may be half started, so no exit handlers run.
    std::_Exit(EXIT_FAILURE);
}

// Whether Qt goes to the X server first: QT_QPA_PLATFORM names xcb first, or
// leaves the choice to Qt outside a Wayland session.
bool TriesXFirst() {
    const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
    if (chosen.isEmpty()) return qgetenv("XDG_SESSION_TYPE") != "wayland";
    return chosen.split(';').front().split(':').front().trimmed() == "xcb";
}

#if AMPLIQ_HAVE_XCB
// An X server that takes the connection and never answers would hold Qt's
// start for ever, without a word. A watchdog gives Qt's start a deadline;
// only when Qt is slow is the server asked on a connection of its own, so a
// normal start pays no second round trip. A refusal is an answer too, which
// Qt then reports; a server that answers lets Qt take its time.
constexpr auto kQuietTime = std::chrono::seconds(1);
constexpr auto kDisplayAnswerTime = std::chrono::seconds(5);

struct StartWatch {
    std::mutex mutex;
    std::condition_variable changed;
    bool qtStarted = false;
    bool displayAnswered = false;
};

// Shared with the threads, which may outlive a failed start.
std::shared_ptr<StartWatch> WatchDisplay(const QByteArray& display, std::string complaint) {
    auto watch = std::make_shared<StartWatch>();
    std::thread([watch, display, complaint = std::move(complaint)] {
        const auto deadline = std::chrono::steady_clock::now() + kDisplayAnswerTime;
        std::unique_lock lock(watch->mutex);
        if (watch->changed.wait_for(lock, kQuietTime, [&] { return watch->qtStarted; })) return;
        // Left behind when the server never answers: the process ends.
        std::thread([watch, display] {
            xcb_disconnect(xcb_connect(display.constData(), nullptr));
            const std::lock_guard answered(watch->mutex);
            watch->displayAnswered = true;
            watch->changed.notify_all();
        }).detach();
        if (watch->changed.wait_until(lock, deadline,
                                      [&] { return watch->qtStarted || watch->displayAnswered; }))
            return;
        std::fputs(complaint.c_str(), stderr);
        std::fflush(stderr);
        // Qt's start holds the main thread, so no exit handlers run.
        std::_Exit(EXIT_FAILURE);
    }).detach();
    return watch;
}

void QtStarted(const std::shared_ptr<StartWatch>& watch) {
    if (watch == nullptr) return;
    const std::lock_guard started(watch->mutex);
    watch->qtStarted = true;
    watch->changed.notify_all();
}
#else
struct StartWatch {};
std::shared_ptr<StartWatch> WatchDisplay(const QByteArray&, std::string) {
    return nullptr;
}
void QtStarted(const std::shared_ptr<StartWatch>&) {}
#endif

// While Qt starts, its messages are held back: when no
// plugin starts (a display that does not answer), Qt would print several
// lines and abort with a core dump; the first of them says why, in one line.
// When it starts, they are passed on.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
QtMessageHandler passOn = nullptr;
std::vector<HeldMessage> heldMessages;

void HoldPlatformMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) NoWindow(heldMessages.empty() ? text : heldMessages.front().text);
    // Every message while Qt starts: the Wayland plugin says why it failed
    // in the default category.
    heldMessages.push_back({type, context.category ? context.category : "default", text});
}

void PassOnHeldMessages() {
    qInstallMessageHandler(passOn);
    for (const HeldMessage& message : heldMessages) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        passOn(message.type, context, message.text);
    }
    heldMessages.clear();
}

// Qt lists fontconfig's generic names whether or not any font stands behind
// them.
bool HasFonts() {
    const QStringList generic{QStringLiteral("Monospace"), QStringLiteral("Sans Serif"),
                              QStringLiteral("Serif")};
    const QStringList families = QFontDatabase::families();
    return std::any_of(families.begin(), families.end(),
                       [&](const QString& family) { return !generic.contains(family); });
}

}  // namespace

std::shared_ptr<void> StartWindowingSystem(int argc, char* argv[]) {
    // Qt sees the program's name only, so that no option on the command line
    // (-reverse, -style, ...) changes anything.
    static std::string programName = argc > 0 && argv && argv[0] ? argv[0] : "";
    static int qtArgc = 1;
    static char* qtArgv[] = {programName.data(), nullptr};
    startingProgram = programName.c_str();
    if (!HasDisplay())
        NoWindow(QStringLiteral("no display (DISPLAY and WAYLAND_DISPLAY are not set)"));
    std::shared_ptr<StartWatch> watch;
    if (TriesXFirst() && !qEnvironmentVariableIsEmpty("DISPLAY")) {
        const QByteArray display = qgetenv("DISPLAY");
        watch = WatchDisplay(display, Complaint("cannot open the window",
                                                QStringLiteral("the display %1 does not answer")
                                                    .arg(QString::fromLocal8Bit(display))));
    }
    passOn = qInstallMessageHandler(HoldPlatformMessages);
    auto qtApp = std::make_shared<QApplication>(qtArgc, qtArgv);
    QtStarted(watch);
    PassOnHeldMessages();
    // Every text would be drawn as boxes; the window still serves a screen
    // reader, so it opens, but the reason is told.
    if (!HasFonts())
        SayWhy("no fonts", QStringLiteral("the system has no fonts installed (fontconfig finds "
                                          "none), so every text shows as boxes"));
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
