// Message maps: the order tables are searched in, fall-through to the base
// class's table and to default processing, and command routing on to the
// application object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framework.h"

namespace ampliq::platform {
namespace {

// Commands and messages are sent to objects with handwritten message maps, and the handler that
// ran is told from what it recorded. The first test calls OnCmdMsg on plain targets, whose
// handlers append to this shared list, so it must be cleared before each case. The later tests
// send messages to a ProbeDlg, with a TestApp present where commands should travel on or a caption
// is needed, and read the log each object keeps. The last ones throw from handlers and check the
// message box that results.
std::vector<std::string> calls;

class BaseTarget : public CCmdTarget {
  public:
    const MessageMap* GetMessageMap() const override {
        static constexpr MessageEntry entries[] = {
            on::Command<100, &BaseTarget::OnBase100>(),
            on::Command<101, &BaseTarget::OnBase101>(),
            on::CommandRange<200, 209, &BaseTarget::OnRange>(),
        };
        // The first member links to the next table to search, here the framework's root. Both
        // objects are static because the map is returned by address.
        static constexpr MessageMap map{&CCmdTarget::messageMap, entries};
        return &map;
    }
    // Called on a temporary BaseTarget, since the virtual call on a derived object would return
    // the derived table. The pointer stays good after the temporary is gone because the map is
    // static.
    static const MessageMap* BaseMap() { return BaseTarget().GetMessageMap(); }

  protected:
    void OnBase100() { calls.push_back("base 100"); }
    void OnBase101() { calls.push_back("base 101"); }
    // One handler serves ten commands, 200 to 209, so it is given the number.
    void OnRange(UINT id) { calls.push_back("range " + std::to_string(id)); }
};

class DerivedTarget : public BaseTarget {
  public:
    const MessageMap* GetMessageMap() const override {
        static constexpr MessageEntry entries[] = {
            on::Command<100, &DerivedTarget::OnDerived100>(),
            on::Notify<5, 300, &DerivedTarget::OnNotify>(),
            on::Command<100, &DerivedTarget::OnNeverReached>(),
        };
        // Not constexpr like the base's map, because BaseMap() runs at run time; the map is built
        // on the first call.
        static const MessageMap map{BaseMap(), entries};
        return &map;
    }

  private:
    void OnDerived100() { calls.push_back("derived 100"); }
    void OnNotify() { calls.push_back("notify 5 from 300"); }
    void OnNeverReached() { calls.push_back("second entry"); }
};

TEST(MessageMapTest, derived_table_first_then_base_then_nothing) {
    struct Case {
        UINT id;
        int code;
        BOOL handled;
        const char* call;
    };
    // 200 and 209 are the range's two ends and 210 is the first number past it. 300 is listed only
    // with code 5, so with code 0 it finds nothing in either table.
    const Case cases[] = {
        {100, 0, TRUE, "derived 100"},  // derived overrides, first entry wins
        {101, 0, TRUE, "base 101"},     // falls through to the base
        {200, 0, TRUE, "range 200"},   {209, 0, TRUE, "range 209"},
        {210, 0, FALSE, nullptr},      {300, 5, TRUE, "notify 5 from 300"},
        {300, 0, FALSE, nullptr},  // notification code must match
        {102, 0, FALSE, nullptr},
    };
    DerivedTarget target;
    for (const Case& c : cases) {
        calls.clear();
        EXPECT_EQ(target.OnCmdMsg(c.id, c.code), c.handled) << c.id;
        if (c.call) {
            // The whole list is compared, so a second handler running after the first would fail
            // too.
            EXPECT_EQ(calls, std::vector<std::string>{c.call}) << c.id;
        } else {
            EXPECT_TRUE(calls.empty()) << c.id;
        }
    }
}

}  // namespace
}  // namespace ampliq::platform

#include <QMessageBox>
#include <QTest>
#include <stdexcept>

#include "platform_fixture.h"

namespace ampliq::testing {
namespace {

using namespace platform;

using RoutingTest = PlatformTest;

// The number goes in the low word and the notification code in the high word: Command(300, 5) is
// 0x0005012C.
WPARAM Command(UINT id, UINT code = BN_CLICKED) {
    return MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(code));
}

TEST_F(RoutingTest, CommandsTheDialogLeavesGoOnToTheApplication) {
    TestApp app;
    ProbeDlg dlg;
    struct Case {
        UINT id;
        const char* dialogSaw;  // or null
        const char* appSaw;     // or null
    };
    const Case cases[] = {
        {kClear, "click 1013", nullptr},
        {TestApp::kAppCommand, nullptr, "app command"},
        // Control numbers and system commands stay with the dialog.
        {TestApp::kAppControl, nullptr, nullptr},
        {TestApp::kAppSysCommand, nullptr, nullptr},
        {0xE201, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        dlg.log.clear();
        app.log.clear();
        // The result is 0 whether or not anyone handled the command, so only the two logs tell the
        // cases apart.
        EXPECT_EQ(dlg.SendMessage(WM_COMMAND, Command(c.id)), 0);
        EXPECT_EQ(dlg.log,
                  c.dialogSaw ? std::vector<std::string>{c.dialogSaw} : std::vector<std::string>{});
        EXPECT_EQ(app.log,
                  c.appSaw ? std::vector<std::string>{c.appSaw} : std::vector<std::string>{});
    }
}

TEST_F(RoutingTest, WithoutApplicationObjectAnUnhandledCommandIsDropped) {
    ProbeDlg dlg;
    // An application object left from elsewhere would take the command and spoil the premise.
    ASSERT_EQ(AfxGetApp(), nullptr);
    EXPECT_EQ(dlg.SendMessage(WM_COMMAND, Command(TestApp::kAppCommand)), 0);
    EXPECT_TRUE(dlg.log.empty());
}

TEST_F(RoutingTest, UnhandledMessagesGetDefaultProcessing) {
    ProbeDlg dlg;
    const int result = RunModal(dlg, [&](QWidget& window) {
        EXPECT_EQ(dlg.SendMessage(WM_USER + 7, 1, 2), 0);
        EXPECT_EQ(dlg.SendMessage(WM_QUERYDRAGICON), 0);
        // The dialog's handler passes SC_CLOSE to Default(): WM_CLOSE, then IDCANCEL.
        dlg.SendMessage(WM_SYSCOMMAND, SC_CLOSE);
        // 61536 is SC_CLOSE (0xF060). OnCancel in the log shows that default processing went all
        // the way to the cancel command.
        EXPECT_EQ(dlg.log,
                  (std::vector<std::string>{"OnInitDialog", "syscommand 61536", "OnCancel"}));
        EXPECT_TRUE(window.isVisible()) << "ends when the handler returns to the loop";
    });
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(RoutingTest, HelpContextIsTheTemplateNumberAboveTheBase) {
    ProbeDlg dlg;
    // 0x20000 is 131072, the same base that the help window tests add to a dialog's number.
    EXPECT_EQ(dlg.m_nIDHelp, 0x20000u + kProbeDialog);
    EXPECT_EQ(dlg.SendMessage(WM_COMMANDHELP), 0x20000 + kProbeDialog);
    EXPECT_EQ(dlg.SendMessage(WM_COMMANDHELP, 0, 77), 77) << "a context offered is kept";
}

TEST_F(RoutingTest, DefaultCommandIsTheDefaultPushButtonElseIdok) {
    // This template has no default push button, so the answer falls back to IDOK.
    EXPECT_EQ(ProbeDlg(kProbeDialog).GetDefID(), static_cast<UINT>(IDOK));
    EXPECT_EQ(ProbeDlg(kDefaultDialog).GetDefID(), static_cast<UINT>(kDefaultButton));
}

// Handlers that fail in each of the ways the framework reports.
class FailingDlg : public ProbeDlg {
  public:
    const MessageMap* GetMessageMap() const override {
        // These entries are searched before ProbeDlg's own, so a click on kClear throws here
        // instead of being logged.
        static constexpr MessageEntry entries[] = {
            on::BnClicked<kClear, &FailingDlg::OutOfMemory>(),
            on::BnClicked<kGo, &FailingDlg::WithText>(),
            on::Notify<STN_CLICKED, kPicture, &FailingDlg::Unknown>(),
        };
        static const MessageMap map{ProbeDlg().GetMessageMap(), entries};
        return &map;
    }

  private:
    // bad_alloc is itself a std::exception, so it must be told apart before the general case to
    // get its own text.
    void OutOfMemory() { throw std::bad_alloc(); }
    void WithText() { throw std::runtime_error("Gain out of range."); }
    // An int carries no text, which leaves only the general message.
    void Unknown() { throw 42; }
};

TEST_F(RoutingTest, ExceptionEscapingAHandlerIsShownNotPassedOn) {
    TestApp app("Probe");
    struct Case {
        int control;
        QString text;
    };
    const Case cases[] = {
        {kClear, "Out of memory."},
        {kGo, "Gain out of range."},
        {kPicture, "Command failed."},
    };
    FailingDlg dlg;
    RunModal(dlg, [&](QWidget&) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.control);
            QString text, caption;
            // Set up before the click, because the click does not return until the box is closed.
            // Were no box to appear, text would stay empty and the comparison below would fail.
            WhenMessageBox([&](QMessageBox& box) {
                text = box.text();
                caption = box.windowTitle();
                EXPECT_EQ(box.icon(), QMessageBox::Warning);
                PostKey(Qt::Key_Return, Qt::NoModifier, &box);
            });
            QTest::mouseClick(Item(dlg, c.control), Qt::LeftButton);
            EXPECT_EQ(text, c.text);
            EXPECT_EQ(caption, "Probe");
        }
        // The dialog has outlived all three exceptions and still needs a key to end it.
        PostKey(Qt::Key_Escape);
    });
}

TEST_F(RoutingTest, ExceptionOutsideACommandIsAnInternalError) {
    TestApp app("Probe");
    ProbeDlg dlg;
    // An int is thrown here as in Unknown() above, yet the text differs: what counts is that no
    // command was being handled.
    dlg.onInit = [](ProbeDlg&) { throw 1; };
    QString text;
    WhenMessageBox([&](QMessageBox& box) {
        text = box.text();
        PostKey(Qt::Key_Return, Qt::NoModifier, &box);
    });
    RunModal(dlg, [](QWidget&) { PostKey(Qt::Key_Escape); });
    EXPECT_EQ(text, "Internal application error.");
}

}  // namespace
}  // namespace ampliq::testing
