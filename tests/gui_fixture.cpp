/*
 * Lets a test act on windows while its own call is blocked in a modal loop. The test arms a
 * polling timer first; the nested loop keeps that timer running, and once the awaited window is
 * ready the timer hands it to the test's handler. Armed timers go into one shared list, where
 * TearDown finds those whose handler has not run. The watchdog started in SetUp and the cleanup in
 * TearDown both end leftover modal state and turn it into a test failure.
 */
#include "gui_fixture.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <algorithm>

#include "platform/qt/system_menu.h"
#include "platform/qt/test_access.h"

namespace ampliq::testing {

using platform::CDialog;
using platform::RunningModalDialogs;

namespace {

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
        // The same widget still active after the events have run means that it did not close;
        // without this break the loop would not end.
        if (QApplication::activeModalWidget() == modal) break;
    }
    if (QWidget* menu = platform::OpenSystemMenu()) {
        found = true;
        menu->close();
    }
    // A copy of the list, so ending a dialog cannot disturb the walk. The innermost dialog is
    // last, hence the reverse order.
    const auto dialogs = RunningModalDialogs();
    for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it) {
        found = true;
        (*it)->EndDialog(-1);
    }
    return found;
}

// Handlers armed with WhenModal and WhenMessageBox that have not run yet.
std::vector<QPointer<QTimer>>& ArmedHandlers() {
    // QPointer turns null when a timer deletes itself after use, so the list may hold stale
    // entries without dangling.
    static std::vector<QPointer<QTimer>> armed;
    return armed;
}

}  // namespace

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    QDeadlineTimer deadline(timeout);
    // The condition is tested before the deadline, so one that already holds succeeds even with a
    // timeout of zero.
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QTest::qWait(10);
    }
    return true;
}

QMenu* WaitForSystemMenu() {
    EXPECT_TRUE(WaitFor([] { return platform::OpenSystemMenu() != nullptr; }))
        << "the system menu did not open";
    return qobject_cast<QMenu*>(platform::OpenSystemMenu());
}

void ChooseFromSystemMenu(const QString& text) {
    QMenu* menu = WaitForSystemMenu();
    // A failed ASSERT leaves this helper only; the calling test goes on.
    ASSERT_NE(menu, nullptr);
    const auto actions = menu->actions();
    const auto action = std::find_if(actions.begin(), actions.end(),
                                     [&](const QAction* a) { return a->text() == text; });
    ASSERT_NE(action, actions.end()) << text.toStdString();
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(*action).center());
}

void GuiTest::SetUp() {
    m_watchdog = std::make_unique<QTimer>();
    m_watchdog->setInterval(watchdog);
    // The timer repeats and also fires inside nested modal loops, so it reaches a dialog that
    // blocks the test body.
    QObject::connect(m_watchdog.get(), &QTimer::timeout, [] {
        if (EndModalState()) {
            ADD_FAILURE() << "a modal dialog or message box was left open; the watchdog ended it";
        }
    });
    m_watchdog->start();
}

void GuiTest::TearDown() {
    // The watchdog goes first, or it could fire while EndModalState below processes events.
    m_watchdog.reset();
    for (QPointer<QTimer>& poll : ArmedHandlers()) {
        // WhenReady stops a timer both when it runs the handler and when it gives up, so one still
        // active has done neither. Deleting a null entry does nothing.
        if (poll && poll->isActive()) ADD_FAILURE() << "an armed handler never ran";
        delete poll;
    }
    ArmedHandlers().clear();
    if (EndModalState()) ADD_FAILURE() << "a modal dialog or message box was left open";
    platform::WinHelp(nullptr, nullptr, platform::HELP_QUIT, 0);
    // Objects given to deleteLater wait for an event loop; deleting them now keeps them out of the
    // next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {

// Polls, without blocking, until `ready` gives a widget; then runs `handler`
// once with it. Fails when nothing comes in time.
void WhenReady(std::function<QWidget*()> ready, std::function<void(QWidget&)> handler,
               const char* what) {
    auto* poll = new QTimer;
    ArmedHandlers().push_back(poll);
    poll->setInterval(5);
    const QDeadlineTimer deadline(std::chrono::milliseconds(5000));
    // Captured by value, because this function has returned by the time the timer fires.
    QObject::connect(poll, &QTimer::timeout, [=] {
        QWidget* widget = ready();
        if (widget == nullptr) {
            if (deadline.hasExpired()) {
                ADD_FAILURE() << what << " did not come";
                poll->deleteLater();
                poll->stop();
            }
            return;
        }
        // Stopped before the handler runs: a handler may start a nested event loop, where a live
        // timer would call it again. The deletion is deferred because this lambda belongs to the
        // timer.
        poll->stop();
        poll->deleteLater();
        handler(*widget);
    });
    poll->start();
}

QWidget* ShownAndActive(QWidget* window) {
    return window && window->isVisible() && window->isActiveWindow() ? window : nullptr;
}

}  // namespace

int GuiTest::RunModal(CDialog& dialog, std::function<void(QWidget& window)> whileOpen) {
    WhenReady([&dialog] { return ShownAndActive(platform::WidgetOf(dialog)); },
              std::move(whileOpen), "the dialog's active window");
    return dialog.DoModal();
}

void GuiTest::WhenModal(std::size_t depth, std::function<void(CDialog&)> handler) {
    // Shared by both lambdas: the first notes which dialog it found, the second passes that one to
    // the handler, since WhenReady hands over a widget alone.
    auto dialog = std::make_shared<CDialog*>(nullptr);
    WhenReady(
        [depth, dialog]() -> QWidget* {
            const auto dialogs = RunningModalDialogs();
            // With depth 1 and one dialog running, 1 <= 1 keeps waiting; a second, nested dialog
            // makes it 2, and back() is that one.
            if (dialogs.size() <= depth) return nullptr;
            *dialog = dialogs.back();
            return ShownAndActive(platform::WidgetOf(**dialog));
        },
        [dialog, handler](QWidget&) { handler(**dialog); }, "a modal dialog");
}

void GuiTest::WhenMessageBox(std::function<void(QMessageBox&)> handler) {
    WhenReady(
        []() -> QWidget* {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            return box && box->isVisible() ? box : nullptr;
        },
        [handler](QWidget& box) { handler(static_cast<QMessageBox&>(box)); }, "a message box");
}

bool GuiTest::WaitActive(QWidget* window) {
    if (window == nullptr) {
        ADD_FAILURE() << "no window to wait for";
        return false;
    }
    // The platform's window first, then the widgets' idea of the active window.
    if (!QTest::qWaitForWindowActive(window) ||
        !WaitFor([window] { return window->isActiveWindow(); })) {
        ADD_FAILURE() << "the window did not become active";
        return false;
    }
    return true;
}

namespace {

// Where a user's key goes: the focus widget, else the active window. Waits a
// little for one, as a user waits for a window to come up.
QWidget* KeyReceiver() {
    // A timeout is not reported here; the callers fail when they get null.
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
    // The queue takes ownership of the events. They are handled after the caller returns to the
    // event loop, so a script can post a closing key as its last step.
    QCoreApplication::postEvent(receiver, new QKeyEvent(QEvent::KeyPress, key, modifiers));
    QCoreApplication::postEvent(receiver, new QKeyEvent(QEvent::KeyRelease, key, modifiers));
}

void GuiTest::Key(int key, Qt::KeyboardModifiers modifiers) {
    QWidget* receiver = KeyReceiver();
    if (receiver == nullptr) {
        ADD_FAILURE() << "no widget to receive the key";
        return;
    }
    // Handled before the call returns, so the effect can be checked on the next line.
    QTest::keyClick(receiver, static_cast<Qt::Key>(key), modifiers);
}

QWidget* GuiTest::Focus() {
    return QApplication::focusWidget();
}

int GuiTest::FocusId() {
    return platform::DialogItemId(Focus());
}

}  // namespace ampliq::testing
