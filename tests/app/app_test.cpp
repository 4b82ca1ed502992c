// The application as a whole, started through the framework's start-up as
// the ampliq executable is: what runs in which order, how the program ends
// however the calculator closes, and where F1 leads.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gui_fixture.h"
#include "platform/framework.h"
#include "platform/qt/help_viewer.h"
#include "platform/qt/system_menu.h"
#include "platform/qt/test_access.h"
#include "res/program_resources.h"
#include "res/resource.h"
#include "ui/level_calc_app.h"
#include "ui/level_calc_dlg.h"

namespace ampliq {
namespace {

using namespace platform;
using namespace res;

// Limit in milliseconds for each separate wait, not for a whole test. When it runs out the helpers
// record a failure instead of waiting on.
constexpr int kPatienceMs = 5000;
// A topic number is 0x20000 plus the number of the dialog's template: IDD_CALC is 102, or 0x66,
// which gives 0x20066, and IDD_ABOUT is 100, or 0x64, which gives 0x20064.
constexpr DWORD_PTR kCalculatorTopic = 0x20066;
constexpr DWORD_PTR kAboutTopic = 0x20064;

using testing::WaitFor;

// Compares the pointer without following it, so the question may be asked about a dialog that has
// already ended.
bool IsRunning(const CDialog* dialog) {
    const auto running = RunningModalDialogs();
    return std::find(running.begin(), running.end(), dialog) != running.end();
}

// Depth 0 is the calculator and depth 1 a dialog opened over it. The size must be exactly depth +
// 1, so a dialog with another one above it does not count, and back() is reached only when the
// stack is not empty. A missing active window is ruled out first, or it would equal a null widget.
bool IsActiveModalAt(std::size_t depth) {
    const auto running = RunningModalDialogs();
    return running.size() == depth + 1 && QApplication::activeWindow() != nullptr &&
           QApplication::activeWindow() == WidgetOf(*running.back());
}

// Calls whileOpen from inside the modal loop of the dialog at this depth of
// the modal stack, once that dialog is the active window. whileOpen should
// end the dialog: one still running a few seconds later fails the test and
// is ended, so that no test hangs in a modal loop.
void WhenActiveModalAt(std::size_t depth, std::function<void(CDialog&)> whileOpen) {
    // Allocated on the heap because the timer has to outlive this call: the caller goes on to
    // enter the modal loop, and only that loop makes the timer fire. The callback disposes of it.
    auto* poll = new QTimer;
    const QDeadlineTimer deadline(kPatienceMs);
    // Captures by copy, since the parameters and the deadline are gone by the time the timer
    // fires.
    QObject::connect(poll, &QTimer::timeout, [=] {
        if (!IsActiveModalAt(depth) && !deadline.hasExpired()) return;
        // Stopped before whileOpen runs, because whileOpen may enter event loops of its own, where
        // a live timer would fire again and call it a second time. The timer is emitting its
        // signal at this point, hence deleteLater and not delete.
        poll->stop();
        poll->deleteLater();
        // Asked again because the expired deadline may be what led here, and then there may be no
        // dialog to take from the stack.
        if (!IsActiveModalAt(depth)) {
            ADD_FAILURE() << "no modal dialog became active at depth " << depth;
            return;
        }
        CDialog* dialog = RunningModalDialogs().back();
        // The dialog's widget is the context object, so Qt drops the call if the widget is
        // destroyed first. The IsRunning check covers a dialog that has ended while its widget
        // still exists. The time starts before whileOpen does, so it includes the script's own
        // run.
        QTimer::singleShot(kPatienceMs, WidgetOf(*dialog), [dialog] {
            if (!IsRunning(dialog)) return;
            ADD_FAILURE() << "the test left a dialog open";
            dialog->EndDialog(IDCANCEL);
        });
        whileOpen(*dialog);
    });
    poll->start(10);
}

// Keys go to the widget with the focus, or to the active window if nothing has it. The assertion
// leaves only this function, so the calling script carries on after a failure.
void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr) target = QApplication::activeWindow();
    ASSERT_NE(target, nullptr) << "no window to type into";
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

// Chooses an item of the window's system menu as a user does: Alt+Space,
// then the item. The choice arrives after the menu has closed.
void ChooseFromSystemMenu(const QString& text) {
    Press(Qt::Key_Space, Qt::AltModifier);
    // Asked for directly after the key press, so the menu must already be open when Press returns.
    auto* menu = qobject_cast<QMenu*>(OpenSystemMenu());
    ASSERT_NE(menu, nullptr) << "Alt+Space opened no system menu";
    for (QAction* action : menu->actions()) {
        // Compares the bare caption: what follows a tab is the shortcut, and the ampersand marks
        // the access key. The resource string "&About Ampliq..." is thus found as "About
        // Ampliq...".
        if (action->text().section(u'\t', 0, 0).remove(u'&') == text) {
            // Return chooses the menu's active item, so the item has to be made active first.
            menu->setActiveAction(action);
            QTest::keyClick(menu, Qt::Key_Return);
            return;
        }
    }
    ADD_FAILURE() << "no system menu item " << text.toStdString();
    // An open popup would take the keys meant for the dialog.
    menu->close();
}

// The application class under test, with the framework's calls to it
// recorded and a script that runs inside the calculator's modal loop.
class ObservedApp : public CLevelCalcApp {
  public:
    // The script runs once, when the calculator is the only modal dialog and active. It has to
    // close the calculator, or the time limit in WhenActiveModalAt does so and fails the test.
    explicit ObservedApp(std::function<void(ObservedApp&)> script) : m_script(std::move(script)) {}

    std::vector<std::string> calls;
    std::vector<std::pair<DWORD_PTR, UINT>> helpRequests;
    bool useHelpEngine = false;  // else help requests are only recorded
    // Kept as a member because m_pszHelpFilePath points into its buffer. Set it before RunProgram
    // and leave it alone while the program runs.
    std::string helpFilePath;    // replaces the path start-up found, when set
    CWnd* mainWndWhileRunning = nullptr;

    BOOL InitApplication() override {
        calls.push_back("InitApplication");
        if (!helpFilePath.empty()) m_pszHelpFilePath = helpFilePath.c_str();
        // Armed before the base class goes on, because InitInstance later blocks in the
        // calculator's modal loop and offers no other moment to get in.
        WhenActiveModalAt(0, [this](CDialog& calculator) {
            // Noted here because the pointer is expected to be null again once the program has
            // ended.
            mainWndWhileRunning = m_pMainWnd;
            EXPECT_EQ(&calculator, m_pMainWnd) << "the running dialog is not the main window";
            m_script(*this);
        });
        return CLevelCalcApp::InitApplication();
    }
    BOOL InitInstance() override {
        calls.push_back("InitInstance");
        // Comes back only after the calculator has closed, so the two entries in calls enclose its
        // whole life.
        const BOOL result = CLevelCalcApp::InitInstance();
        calls.push_back(result ? "InitInstance returned TRUE" : "InitInstance returned FALSE");
        return result;
    }
    // The tests expect no "Run" entry: InitInstance returns FALSE, and start-up then goes straight
    // to ExitInstance.
    int Run() override {
        calls.push_back("Run");
        return ExitInstance();  // a message loop would hang the test
    }
    int ExitInstance() override {
        // The two texts differ so that comparing calls also shows whether the main window pointer
        // had been cleared by this time.
        calls.push_back(m_pMainWnd ? "ExitInstance with a main window" : "ExitInstance");
        return CLevelCalcApp::ExitInstance();
    }
    void WinHelp(DWORD_PTR dwData, UINT nCmd) override {
        // Recorded before the engine is called, so the request is kept whatever the engine then
        // does.
        helpRequests.emplace_back(dwData, nCmd);
        if (useHelpEngine) CLevelCalcApp::WinHelp(dwData, nCmd);
    }

  private:
    std::function<void(ObservedApp&)> m_script;
};

// Runs the program as main does, with arguments that must change nothing.
int RunProgram(ObservedApp& app) {
    EXPECT_EQ(AfxGetApp(), &app) << "the application object did not register itself";
    // Writable arrays, because argv has type char*[] and string literals are const. The count of 3
    // passed below leaves out the closing null pointer.
    static char program[] = "ampliq", reverse[] = "-reverse", file[] = "levels.txt";
    char* argv[] = {program, reverse, file, nullptr};
    return AfxWinMain(3, argv);
}

// Follows the main window pointer, so it may be used only from a script, while the program has a
// main window.
QWidget* Item(int id) {
    return DialogItemOf(*AfxGetMainWnd(), id);
}

// Takes the application, though it has no use for it, so that it fits both as a script and as a
// WayToClose entry.
void CloseWithCloseButton(ObservedApp&) {
    QTest::mouseClick(Item(IDOK), Qt::LeftButton);
}

// The window no longer exists when RunProgram returns, so the script copies what it sees into
// locals that are checked afterwards.
TEST(AppTest, runs_the_calculator_modally_as_its_main_window_then_ends) {
    std::string caption;
    bool visible = false;
    ObservedApp app([&](ObservedApp& self) {
        // A failed assertion leaves the script without closing the calculator; the time limit in
        // WhenActiveModalAt then ends it.
        ASSERT_NE(dynamic_cast<CLevelCalcDlg*>(self.m_pMainWnd), nullptr);
        char text[64] = "";
        self.m_pMainWnd->GetWindowText(text, sizeof text);
        caption = text;
        visible = self.m_pMainWnd->IsWindowVisible();
        CloseWithCloseButton(self);
    });
    EXPECT_EQ(RunProgram(app), 0);

    EXPECT_EQ(caption, "Ampliq");
    EXPECT_TRUE(visible);
    EXPECT_NE(app.mainWndWhileRunning, nullptr);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    // The list is compared whole, so an extra, missing or reordered call fails, as does an
    // ExitInstance that still sees a main window.
    EXPECT_EQ(app.calls, (std::vector<std::string>{"InitApplication", "InitInstance",
                                                   "InitInstance returned FALSE", "ExitInstance"}));
    // No name of its own: the executable's file name, the test's here.
    EXPECT_STREQ(app.m_pszAppName, "app_tests");
    EXPECT_TRUE(app.helpRequests.empty());
}

struct WayToClose {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    std::function<void(ObservedApp&)> close;
};

// GoogleTest finds this by argument type and uses it in its messages; without it the parameter
// would be printed as raw bytes.
void PrintTo(const WayToClose& way, std::ostream* os) {
    *os << way.name;
}

class AppClosingTest : public ::testing::TestWithParam<WayToClose> {};

TEST_P(AppClosingTest, ends_the_program_with_status_zero) {
    ObservedApp app(GetParam().close);
    EXPECT_EQ(RunProgram(app), 0);
    EXPECT_EQ(app.calls, (std::vector<std::string>{"InitApplication", "InitInstance",
                                                   "InitInstance returned FALSE", "ExitInstance"}));
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    every_way, AppClosingTest,
    ::testing::Values(
        WayToClose{"CloseButton", CloseWithCloseButton},
        WayToClose{"Escape", [](ObservedApp&) { Press(Qt::Key_Escape); }},
        WayToClose{"EnterInAField",
                   [](ObservedApp&) {
                       // The click puts the focus in the field, so Return is typed there and not
                       // on the Close button, with fresh text still in the field.
                       QTest::mouseClick(Item(IDC_RIN), Qt::LeftButton);
                       QTest::keyClicks(Item(IDC_RIN), "50");
                       Press(Qt::Key_Return);
                   }},
        WayToClose{"AltF4", [](ObservedApp&) { Press(Qt::Key_F4, Qt::AltModifier); }},
        WayToClose{"CaptionCloseButton", [](ObservedApp&) { WidgetOf(*AfxGetMainWnd())->close(); }},
        WayToClose{"SystemMenuClose",
                   [](ObservedApp&) { ChooseFromSystemMenu(QStringLiteral("Close")); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Every control of the calculator that can hold the focus.
constexpr int kFocusableControls[] = {
    IDOK,      IDC_RIN,    IDC_PIN,    IDC_VIN,     IDC_ROUT,    IDC_POUT,       IDC_VOUT,
    IDC_CLEAR, IDC_GO_PIN, IDC_GO_VIN, IDC_GO_VOUT, IDC_GO_POUT, IDC_POWER_GAIN, IDC_VOLTAGE_GAIN,
};

using HelpRequests = std::vector<std::pair<DWORD_PTR, UINT>>;

// Opens the About box from the calculator's system menu and runs whileOpen
// in it; whileOpen should close it. Returns when it has closed.
void InAboutBox(const std::function<void()>& whileOpen) {
    // Shared with the callback, which can still fire after this function has given up waiting and
    // returned; a plain local would be gone by then.
    const auto opened = std::make_shared<bool>(false);
    // Armed before the menu choice, because the box's modal loop may start as soon as the choice
    // arrives.
    WhenActiveModalAt(1, [whileOpen, opened](CDialog&) {
        *opened = true;
        whileOpen();
    });
    ChooseFromSystemMenu(QStringLiteral("About Ampliq..."));
    // Both conditions are needed. The calculator is active at depth 0 before the box opens too,
    // and the flag alone is already set while the box is still open.
    EXPECT_TRUE(WaitFor([opened] { return *opened && IsActiveModalAt(0); }))
        << "the About box did not open, or the calculator is not active after it";
}

TEST(AppHelpTest, f1_in_the_calculator_asks_for_its_topic_wherever_the_focus_is) {
    ObservedApp app([](ObservedApp& self) {
        for (int id : kFocusableControls) {
            Item(id)->setFocus(Qt::TabFocusReason);
            // A control that is disabled or hidden would not take the focus, and F1 would then
            // test some other control.
            ASSERT_EQ(QApplication::focusWidget(), Item(id)) << "control " << id;
            const HelpRequests before = self.helpRequests;
            Press(Qt::Key_F1);
            // Exactly one more request: a key handled by both the control and its dialog would add
            // two.
            EXPECT_EQ(self.helpRequests.size(), before.size() + 1) << "control " << id;
        }
        CloseWithCloseButton(self);
    });
    EXPECT_EQ(RunProgram(app), 0);
    // The parentheses choose the constructor that takes a count and a value, which gives 14 equal
    // requests, one for each control in the list.
    EXPECT_EQ(app.helpRequests,
              HelpRequests(std::size(kFocusableControls), {kCalculatorTopic, HELP_CONTEXT}));
}

TEST(AppHelpTest, f1_in_the_about_box_asks_for_its_topic_and_the_calculator_for_its_own_after) {
    ObservedApp app([](ObservedApp& self) {
        // Help requests are only recorded here, so no help window comes up between the two keys
        // and Escape reaches the About box.
        InAboutBox([] {
            Press(Qt::Key_F1);
            Press(Qt::Key_Escape);
        });
        Press(Qt::Key_F1);
        CloseWithCloseButton(self);
    });
    EXPECT_EQ(RunProgram(app), 0);
    EXPECT_EQ(app.helpRequests,
              (HelpRequests{{kAboutTopic, HELP_CONTEXT}, {kCalculatorTopic, HELP_CONTEXT}}));
}

TEST(AppHelpTest, f1_with_shift_ctrl_or_alt_does_nothing) {
    constexpr Qt::KeyboardModifiers kModifiers[] = {Qt::ShiftModifier, Qt::ControlModifier,
                                                    Qt::AltModifier};
    ObservedApp app([&](ObservedApp& self) {
        // A button, an edit field and one of the arrow buttons stand for the kinds of control that
        // receive keys.
        for (int id : {IDOK, IDC_RIN, IDC_GO_POUT}) {
            Item(id)->setFocus(Qt::TabFocusReason);
            for (Qt::KeyboardModifiers modifiers : kModifiers) Press(Qt::Key_F1, modifiers);
        }
        InAboutBox([&] {
            for (Qt::KeyboardModifiers modifiers : kModifiers) Press(Qt::Key_F1, modifiers);
            Press(Qt::Key_Escape);
        });
        EXPECT_EQ(RunningModalDialogs().size(), 1u) << "a modified F1 opened or closed a window";
        CloseWithCloseButton(self);
    });
    EXPECT_EQ(RunProgram(app), 0);
    EXPECT_EQ(app.helpRequests, HelpRequests{});
}

// What a message box showed, read while it was open.
struct MessageBoxSeen {
    QString text, caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    std::vector<std::string> covered;  // the main window's controls under the box
};

// Arranges for the next message box to be read and closed with its OK
// button, from inside its own modal loop.
void ReadNextMessageBox(MessageBoxSeen& seen) {
    auto* poll = new QTimer;
    const QDeadlineTimer deadline(kPatienceMs);
    QObject::connect(poll, &QTimer::timeout, [=, &seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        const bool shown = box != nullptr && box->isVisible();
        if (!shown && !deadline.hasExpired()) return;
        poll->stop();
        poll->deleteLater();
        if (!shown) {
            ADD_FAILURE() << "no message box appeared";
            return;
        }
        seen = {box->text(),
                box->windowTitle(),
                box->icon(),
                static_cast<int>(box->buttons().size()),
                {}};
        if (CWnd* main = AfxGetMainWnd()) {
            const QWidget* window = WidgetOf(*main);
            for (const QWidget* control :
                 window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                const QRect at(control->mapToGlobal(QPoint(0, 0)), control->size());
                if (control->isVisible() && at.intersects(box->frameGeometry()))
                    seen.covered.push_back(control->accessibleName().toStdString() + " " +
                                           control->objectName().toStdString());
            }
        }
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    poll->start(10);
}

TEST(AppHelpTest, a_missing_help_file_is_reported_captioned_with_the_application_name) {
    MessageBoxSeen seen;
    ObservedApp app([&](ObservedApp& self) {
        Item(IDC_PIN)->setFocus(Qt::TabFocusReason);
        ReadNextMessageBox(seen);
        Press(Qt::Key_F1);
        // The calculator carries on.
        ASSERT_EQ(RunningModalDialogs().size(), 1u);
        EXPECT_EQ(static_cast<CWnd*>(RunningModalDialogs().front()), self.m_pMainWnd);
        EXPECT_TRUE(self.m_pMainWnd->IsWindowEnabled());
        EXPECT_EQ(HelpWindow(), nullptr);
        CloseWithCloseButton(self);
    });
    app.useHelpEngine = true;
    app.helpFilePath = std::string(AMPLIQ_TEST_SCRATCH_DIR) + "/no-such-help.HLP";
    EXPECT_EQ(RunProgram(app), 0);

    EXPECT_EQ(seen.text.toStdString(), "Failed to launch help.");
    // Beside the calculator, which leaves room on this screen.
    EXPECT_EQ(seen.covered, std::vector<std::string>{});
    EXPECT_EQ(seen.caption.toStdString(), "app_tests");
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_EQ(seen.buttons, 1);
    EXPECT_EQ(app.helpRequests, (HelpRequests{{kCalculatorTopic, HELP_CONTEXT}}));
}

// Whether the heading at the anchor is in the visible part of the document.
bool AnchorInView(QTextBrowser& browser, const QString& anchor) {
    // Qt keeps anchor names in the character format of the text fragments, so every fragment is
    // searched until one carries the name. An anchor that is not in the document counts as not in
    // view.
    for (QTextBlock block = browser.document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (!it.fragment().charFormat().anchorNames().contains(anchor)) continue;
            // cursorRect gives the start of the block in viewport coordinates, which is why it is
            // compared with the viewport's rectangle and not with the document.
            const QRect where = browser.cursorRect(QTextCursor(block));
            return browser.viewport()->rect().contains(where);
        }
    }
    return false;
}

TEST(AppHelpTest, f1_shows_the_help_file_at_the_topic_of_the_window) {
    QString title;
    bool calculatorTopicInView = false, aboutTopicInView = false;
    ObservedApp app([&](ObservedApp& self) {
        InAboutBox([&] {
            Press(Qt::Key_F1);
            QWidget* window = HelpWindow();
            auto* browser = window != nullptr ? window->findChild<QTextBrowser*>() : nullptr;
            if (browser != nullptr && WaitFor([window] { return window->isVisible(); })) {
                title = window->windowTitle();
                aboutTopicInView = AnchorInView(*browser, QString::number(kAboutTopic));
                calculatorTopicInView = AnchorInView(*browser, QString::number(kCalculatorTopic));
            }
            WidgetOf(*RunningModalDialogs().back())->activateWindow();
            Press(Qt::Key_Escape);
        });
        CloseWithCloseButton(self);
    });
    app.useHelpEngine = true;
    app.helpFilePath = AMPLIQ_HELP_FILE;
    EXPECT_EQ(RunProgram(app), 0);

    EXPECT_EQ(title.toStdString(), "Ampliq Help");
    EXPECT_TRUE(aboutTopicInView);
    EXPECT_FALSE(calculatorTopicInView) << "the help window did not move to the About topic";
}

// Docks match the window to io.github.ampliq.Ampliq.desktop by this name (on
// Wayland it is the window's app id); it must be set before the first window.
TEST(AppTest, names_its_desktop_entry_before_its_window_opens) {
    QString named;
    ObservedApp app([&](ObservedApp& self) {
        // Read while the calculator is open, so a name set only as the program ends would not
        // pass.
        named = QGuiApplication::desktopFileName();
        CloseWithCloseButton(self);
    });
    EXPECT_EQ(RunProgram(app), 0);
    EXPECT_EQ(named.toStdString(), "io.github.ampliq.Ampliq");
}

}  // namespace
}  // namespace ampliq

int main(int argc, char* argv[]) {
    // Needs no display by default, but a platform already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    // Must come before the tests run, because the dialogs are created from these templates.
    ampliq::platform::AfxSetResourceSet(ampliq::res::ProgramResources());
    return RUN_ALL_TESTS();
}
