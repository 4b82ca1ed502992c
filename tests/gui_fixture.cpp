#include "gui_fixture.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTest>

#include "platform/qt_bridge.h"

namespace ampliq::testing {

using platform::CDialog;
using platform::RunningModalDialogs;

namespace {

template <class Done>
bool WaitFor(Done done, std::chrono::milliseconds timeout = std::chrono::milliseconds(5000)) {
    QDeadlineTimer deadline(timeout);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QTest::qWait(10);
    }
    return true;
}

// Ends whatever modal state a test left behind: message boxes, the system
// menu, modal dialogs, innermost first. True when there was anything.
bool EndModalState() {
    bool found = false;
    while (QWidget* modal = QApplication::activeModalWidget()) {
        found = true;
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->done(0);
        } else {
            modal->close();
        }
        QCoreApplication::processEvents();
        if (QApplication::activeModalWidget() == modal) break;
    }
    if (QWidget* menu = platform::OpenSystemMenu()) {
        found = true;
        menu->close();
    }
    const auto dialogs = RunningModalDialogs();
    for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it) {
        found = true;
        (*it)->EndDialog(-1);
    }
    return found;
}

}  // namespace

void GuiTest::SetUp() {
    m_watchdog = std::make_unique<QTimer>();
    m_watchdog->setInterval(kWatchdog);
    QObject::connect(m_watchdog.get(), &QTimer::timeout, [] {
        if (EndModalState()) {
            ADD_FAILURE() << "a modal dialog or message box was left open; the watchdog ended it";
        }
    });
    m_watchdog->start();
}

void GuiTest::TearDown() {
    m_watchdog.reset();
    if (EndModalState()) ADD_FAILURE() << "a modal dialog or message box was left open";
    platform::WinHelp(nullptr, nullptr, platform::HELP_QUIT, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int GuiTest::RunModal(CDialog& dialog, std::function<void(QWidget& window)> whileOpen) {
    QTimer::singleShot(0, [&dialog, whileOpen = std::move(whileOpen)] {
        const bool shown = WaitFor([&] {
            QWidget* window = platform::WidgetOf(dialog);
            return window && window->isVisible();
        });
        if (!shown) {
            ADD_FAILURE() << "the dialog was not shown";
            return;
        }
        QWidget* window = platform::WidgetOf(dialog);
        if (WaitActive(window)) whileOpen(*window);
    });
    return dialog.DoModal();
}

bool GuiTest::WaitActive(QWidget* window) {
    if (window == nullptr) {
        ADD_FAILURE() << "no window to wait for";
        return false;
    }
    // The platform's window first, then the widgets' idea of the active window.
    if (!QTest::qWaitForWindowActive(window) ||
        !QTest::qWaitFor([window] { return window->isActiveWindow(); })) {
        ADD_FAILURE() << "the window did not become active";
        return false;
    }
    return true;
}

CDialog* GuiTest::WaitForModal(std::size_t depth) {
    CDialog* found = nullptr;
    const bool ok = WaitFor([&] {
        const auto dialogs = RunningModalDialogs();
        if (dialogs.size() <= depth) return false;
        QWidget* window = platform::WidgetOf(*dialogs.back());
        if (window == nullptr || !window->isVisible()) return false;
        found = dialogs.back();
        return true;
    });
    if (!ok) {
        ADD_FAILURE() << "no modal dialog deeper than " << depth << " came";
        return nullptr;
    }
    return WaitActive(platform::WidgetOf(*found)) ? found : nullptr;
}

QMessageBox* GuiTest::WaitForMessageBox() {
    QMessageBox* box = nullptr;
    WaitFor([&] {
        box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        return box != nullptr && box->isVisible();
    });
    if (box == nullptr) ADD_FAILURE() << "no message box came";
    return box;
}

namespace {

// Where a user's key goes: the focus widget, else the active window. Waits a
// little for one, as a user waits for a window to come up.
QWidget* KeyReceiver() {
    WaitFor([] { return QApplication::activeWindow() != nullptr; });
    QWidget* receiver = QApplication::focusWidget();
    return receiver ? receiver : QApplication::activeWindow();
}

}  // namespace

void GuiTest::PostKey(int key, Qt::KeyboardModifiers modifiers, QWidget* target) {
    QWidget* receiver = target ? target : KeyReceiver();
    if (receiver == nullptr) {
        ADD_FAILURE() << "no widget to receive the key";
        return;
    }
    QCoreApplication::postEvent(receiver, new QKeyEvent(QEvent::KeyPress, key, modifiers));
    QCoreApplication::postEvent(receiver, new QKeyEvent(QEvent::KeyRelease, key, modifiers));
}

void GuiTest::Key(int key, Qt::KeyboardModifiers modifiers) {
    QWidget* receiver = KeyReceiver();
    if (receiver == nullptr) {
        ADD_FAILURE() << "no widget to receive the key";
        return;
    }
    QTest::keyClick(receiver, static_cast<Qt::Key>(key), modifiers);
}

QWidget* GuiTest::Focus() {
    return QApplication::focusWidget();
}

int GuiTest::FocusId() {
    return platform::DialogItemId(Focus());
}

}  // namespace ampliq::testing
