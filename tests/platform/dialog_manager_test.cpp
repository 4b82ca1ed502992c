// The dialog manager: Tab and Shift+Tab, Enter, Escape, Space, clicks,
// Alt+F4 and the caption's close button, as the user meets them.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "probe_dialog.h"

namespace ampliq::testing {
namespace {

using namespace platform;

using DialogManager = PlatformTest;

TEST_F(DialogManager, TabAndShiftTabCycleOverTabStopsInTemplateOrder) {
    ProbeDlg dlg;
    const int result = RunModal(dlg, [&](QWidget&) {
        // Not the picture, the off-Tab edit, the label or the hidden edit.
        const int cycle[] = {kClose, kFirstEdit, kSecondEdit, kClear, kGo};
        EXPECT_EQ(FocusId(), kClose) << "initial focus on the first tab stop";
        for (int i = 1; i <= 5; ++i) {
            Key(Qt::Key_Tab);
            EXPECT_EQ(FocusId(), cycle[i % 5]) << "Tab " << i;
        }
        for (int i = 4; i >= 0; --i) {
            // X11 reports Shift+Tab as Backtab; other sources as Tab with Shift.
            Key(i % 2 ? Qt::Key_Backtab : Qt::Key_Tab, Qt::ShiftModifier);
            EXPECT_EQ(FocusId(), cycle[i]) << "Shift+Tab to " << cycle[i];
        }
        PostKey(Qt::Key_Escape);
    });
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(DialogManager, ControlWithoutTabStopTakesClicksAndTypingButNotTab) {
    ProbeDlg dlg;
    RunModal(dlg, [&](QWidget&) {
        auto* offTab = static_cast<QLineEdit*>(Item(dlg, kOffTabEdit));
        QTest::mouseClick(offTab, Qt::LeftButton);
        EXPECT_EQ(FocusId(), kOffTabEdit);
        QTest::keyClicks(offTab, "12.5");
        EXPECT_EQ(offTab->text(), "12.5");
        // Tab goes on to the next tab stop after it in template order.
        Key(Qt::Key_Tab);
        EXPECT_EQ(FocusId(), kClear);
        PostKey(Qt::Key_Escape);
    });
}

TEST_F(DialogManager, InitialFocusIsLeftToOnInitDialogWhenItReturnsFalse) {
    ProbeDlg dlg;
    dlg.initResult = FALSE;
    dlg.onInit = [](ProbeDlg& d) { DialogItemOf(d, kSecondEdit)->setFocus(); };
    RunModal(dlg, [&](QWidget&) {
        EXPECT_EQ(FocusId(), kSecondEdit);
        PostKey(Qt::Key_Escape);
    });
}

TEST_F(DialogManager, TabIntoAnEditSelectsItsText) {
    ProbeDlg dlg;
    RunModal(dlg, [&](QWidget&) {
        auto* edit = static_cast<QLineEdit*>(Item(dlg, kFirstEdit));
        edit->setText("470");
        Key(Qt::Key_Tab);
        EXPECT_EQ(FocusId(), kFirstEdit);
        EXPECT_EQ(edit->selectedText(), "470");
        PostKey(Qt::Key_Escape);
    });
}

struct EnterCase {
    const char* name;
    int dialog;
    int focus;     // control with the focus when Enter is pressed
    int key;       // Return or the keypad's Enter
    int endsWith;  // DoModal's value, or 0 when the dialog stays open
    const char* logged;
};

class EnterKey : public PlatformTest, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(EnterKey, ClicksTheFocusedButtonElseIssuesTheDefaultCommand) {
    const EnterCase& c = GetParam();
    ProbeDlg dlg(c.dialog);
    const int result = RunModal(dlg, [&](QWidget&) {
        Item(dlg, c.focus)->setFocus();
        Key(c.key, c.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        if (c.endsWith == 0) PostKey(Qt::Key_Escape);
    });
    EXPECT_EQ(result, c.endsWith == 0 ? IDCANCEL : c.endsWith);
    ASSERT_GE(dlg.log.size(), 2u);
    EXPECT_EQ(dlg.log[1], c.logged);
}

const EnterCase kEnterCases[] = {
    // No BS_DEFPUSHBUTTON: the default command is IDOK.
    {"EditNoDefaultButton", kProbeDialog, kFirstEdit, Qt::Key_Return, IDOK, "OnOK"},
    {"KeypadEnterInEdit", kProbeDialog, kSecondEdit, Qt::Key_Enter, IDOK, "OnOK"},
    {"OffTabEdit", kProbeDialog, kOffTabEdit, Qt::Key_Return, IDOK, "OnOK"},
    {"FocusedGoButton", kProbeDialog, kGo, Qt::Key_Return, 0, "click 1021"},
    {"FocusedCloseButton", kProbeDialog, kClose, Qt::Key_Return, IDOK, "OnOK"},
    // With one, its number.
    {"EditWithDefaultButton", kDefaultDialog, kDefaultEdit, Qt::Key_Return, 0, "click 1040"},
    {"FocusedOtherButton", kDefaultDialog, kOtherButton, Qt::Key_Return, 0, "click 1041"},
};

INSTANTIATE_TEST_SUITE_P(DialogManager, EnterKey, ::testing::ValuesIn(kEnterCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogManager, SpaceClicksTheFocusedButtonAndTypesInAnEdit) {
    ProbeDlg dlg;
    RunModal(dlg, [&](QWidget&) {
        Item(dlg, kClear)->setFocus();
        Key(Qt::Key_Space);
        EXPECT_EQ(dlg.log.back(), "click 1013");
        auto* edit = static_cast<QLineEdit*>(Item(dlg, kFirstEdit));
        edit->setFocus();
        QTest::keyClicks(edit, "1 k");
        EXPECT_EQ(edit->text(), "1 k");
        Item(dlg, kClose)->setFocus();
        PostKey(Qt::Key_Space);
    });
    EXPECT_EQ(dlg.log.back(), "OnOK");
}

TEST_F(DialogManager, EscapeIssuesCancel) {
    ProbeDlg dlg;
    const int result = RunModal(dlg, [&](QWidget&) {
        Item(dlg, kFirstEdit)->setFocus();
        PostKey(Qt::Key_Escape);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(dlg.log.back(), "OnCancel");
}

TEST_F(DialogManager, ClickOnAButtonFocusesAndClicksIt) {
    ProbeDlg dlg;
    RunModal(dlg, [&](QWidget&) {
        QTest::mouseClick(Item(dlg, kGo), Qt::LeftButton);
        EXPECT_EQ(FocusId(), kGo);
        EXPECT_EQ(dlg.log.back(), "click 1021");
        PostKey(Qt::Key_Escape);
    });
}

TEST_F(DialogManager, QtsOwnDefaultButtonHandlingIsOff) {
    ProbeDlg dlg(kDefaultDialog);
    RunModal(dlg, [&](QWidget& window) {
        for (auto* button : window.findChildren<QPushButton*>()) {
            EXPECT_FALSE(button->autoDefault()) << button->text().toStdString();
            EXPECT_FALSE(button->isDefault()) << button->text().toStdString();
        }
        PostKey(Qt::Key_Escape);
    });
}

TEST_F(DialogManager, DisabledDefaultOrCancelButtonMakesItsKeyDoNothing) {
    ProbeDlg dlg(kDisabledDialog);
    const int result = RunModal(dlg, [&](QWidget& window) {
        Item(dlg, kDisabledEdit)->setFocus();
        Item(dlg, IDOK)->setEnabled(false);
        Item(dlg, IDCANCEL)->setEnabled(false);
        Key(Qt::Key_Return);
        Key(Qt::Key_Escape);
        window.close();  // the caption's close button: SC_CLOSE, WM_CLOSE, IDCANCEL
        QCoreApplication::processEvents();
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(dlg.log.size(), 2u) << "only OnInitDialog and the system command";
        Item(dlg, IDCANCEL)->setEnabled(true);
        PostKey(Qt::Key_Escape, Qt::NoModifier, Item(dlg, kDisabledEdit));
    });
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(DialogManager, AltF4AndTheCloseButtonArriveAsSystemCloseThenCancel) {
    const std::string close = "syscommand " + std::to_string(SC_CLOSE);
    {
        ProbeDlg dlg;
        EXPECT_EQ(RunModal(dlg, [](QWidget&) { PostKey(Qt::Key_F4, Qt::AltModifier); }), IDCANCEL);
        EXPECT_EQ(dlg.log, (std::vector<std::string>{"OnInitDialog", close, "OnCancel"}));
    }
    {
        ProbeDlg dlg;
        EXPECT_EQ(RunModal(dlg, [](QWidget& window) { window.close(); }), IDCANCEL);
        EXPECT_EQ(dlg.log, (std::vector<std::string>{"OnInitDialog", close, "OnCancel"}));
    }
}

TEST_F(DialogManager, ClickOnANotifyingStaticReportsIt) {
    ProbeDlg dlg;
    RunModal(dlg, [&](QWidget&) {
        QTest::mouseClick(Item(dlg, kPicture), Qt::LeftButton);
        EXPECT_EQ(dlg.log.back(), "click 1015");
        EXPECT_NE(FocusId(), kPicture) << "a static never takes the focus";
        PostKey(Qt::Key_Escape);
    });
}

}  // namespace
}  // namespace ampliq::testing
