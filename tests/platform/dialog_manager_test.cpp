// The dialog manager: Tab and Shift+Tab, Enter, Escape, Space, clicks,
// Alt+F4 and the caption's close button, as the user meets them.
#include <QAccessible>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <algorithm>

#include "platform_fixture.h"

namespace ampliq::testing {
namespace {

using namespace platform;

using DialogManagerTest = PlatformTest;

TEST_F(DialogManagerTest, TabAndShiftTabCycleOverTabStopsInTemplateOrder) {
    ProbeDlg dlg;
    const int result = RunModal(dlg, [&](QWidget&) {
        // Not the picture, the off-Tab edit, the label or the hidden edit.
        const int cycle[] = {kClose, kFirstEdit, kSecondEdit, kClear, kGo};
        EXPECT_EQ(FocusId(), kClose) << "initial focus on the first tab stop";
        // The focus starts at cycle[0], so Tab 1 leads to cycle[1], and Tab 5 wraps round to
        // cycle[0], kClose.
        for (int i = 1; i <= 5; ++i) {
            Key(Qt::Key_Tab);
            EXPECT_EQ(FocusId(), cycle[i % 5]) << "Tab " << i;
        }
        // Backwards from kClose: the first step wraps to cycle[4], kGo, and the last returns to
        // kClose. Odd places are reached with Backtab, even ones with Shift+Tab, so one round
        // covers both forms.
        for (int i = 4; i >= 0; --i) {
            // X11 reports Shift+Tab as Backtab; other sources as Tab with Shift.
            Key(i % 2 ? Qt::Key_Backtab : Qt::Key_Tab, Qt::ShiftModifier);
            EXPECT_EQ(FocusId(), cycle[i]) << "Shift+Tab to " << cycle[i];
        }
        PostKey(Qt::Key_Escape);
    });
    // The Escape that closes the script is what gives IDCANCEL.
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(DialogManagerTest, ControlWithoutTabStopTakesClicksAndTypingButNotTab) {
    ProbeDlg dlg;
    RunModal(dlg, [&](QWidget&) {
        auto* offTab = static_cast<QLineEdit*>(Item(dlg, kOffTabEdit));
        QTest::mouseClick(offTab, Qt::LeftButton);
        EXPECT_EQ(FocusId(), kOffTabEdit);
        QTest::keyClicks(offTab, "12.5");
        EXPECT_EQ(offTab->text(), "12.5");
        // Tab goes on to the next tab stop after it in template order.
        Key(Qt::Key_Tab);
        // The off-Tab edit is no stop itself, yet it still marks the place from which Tab goes on.
        EXPECT_EQ(FocusId(), kClear);
        PostKey(Qt::Key_Escape);
    });
}

TEST_F(DialogManagerTest, InitialFocusIsLeftToOnInitDialogWhenItReturnsFalse) {
    ProbeDlg dlg;
    // FALSE says that OnInitDialog has placed the focus itself. In the Tab test above, where this
    // is left alone, the focus starts on kClose.
    dlg.initResult = FALSE;
    dlg.onInit = [](ProbeDlg& d) { DialogItemOf(d, kSecondEdit)->setFocus(); };
    RunModal(dlg, [&](QWidget&) {
        EXPECT_EQ(FocusId(), kSecondEdit);
        PostKey(Qt::Key_Escape);
    });
}

TEST_F(DialogManagerTest, TabIntoAnEditSelectsItsText) {
    ProbeDlg dlg;
    RunModal(dlg, [&](QWidget&) {
        auto* edit = static_cast<QLineEdit*>(Item(dlg, kFirstEdit));
        // setText leaves nothing selected, so the selection found below must come from the Tab.
        edit->setText("470");
        Key(Qt::Key_Tab);
        EXPECT_EQ(FocusId(), kFirstEdit);
        EXPECT_EQ(edit->selectedText(), "470");
        PostKey(Qt::Key_Escape);
    });
}

// One row of the Enter test. The logged text is compared with the second log entry, the first
// after OnInitDialog.
struct EnterCase {
    const char* name;
    int dialog;
    int focus;     // control with the focus when Enter is pressed
    int key;       // Return or the keypad's Enter
    int endsWith;  // DoModal's value, or 0 when the dialog stays open
    const char* logged;
};

class EnterKeyTest : public PlatformTest, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(EnterKeyTest, ClicksTheFocusedButtonElseIssuesTheDefaultCommand) {
    const EnterCase& c = GetParam();
    ProbeDlg dlg(c.dialog);
    const int result = RunModal(dlg, [&](QWidget&) {
        Item(dlg, c.focus)->setFocus();
        // Qt marks keys of the number pad with KeypadModifier, so the keypad's Enter is sent as a
        // real one would arrive.
        Key(c.key, c.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        // When Enter leaves the dialog open, Escape has to end it, and the result is then
        // IDCANCEL. Zero can mean "stays open" because IDOK is 1 and IDCANCEL is 2.
        if (c.endsWith == 0) PostKey(Qt::Key_Escape);
    });
    EXPECT_EQ(result, c.endsWith == 0 ? IDCANCEL : c.endsWith);
    // Guards the index below. An Escape adds its entry after the one from Enter, so log[1] is
    // still what Enter did.
    ASSERT_GE(dlg.log.size(), 2u);
    EXPECT_EQ(dlg.log[1], c.logged);
}

// In the two rows for kDefaultDialog, Enter in the edit clicks 1040, the marked default button,
// while a focused button that is not the default gets the click itself, 1041.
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

// The names become part of the test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(DialogManagerTest, EnterKeyTest, ::testing::ValuesIn(kEnterCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogManagerTest, SpaceClicksTheFocusedButtonAndTypesInAnEdit) {
    ProbeDlg dlg;
    RunModal(dlg, [&](QWidget&) {
        Item(dlg, kClear)->setFocus();
        Key(Qt::Key_Space);
        // Checked at once, because Key has delivered both press and release by now and a button
        // clicks on the release.
        EXPECT_EQ(dlg.log.back(), "click 1013");
        auto* edit = static_cast<QLineEdit*>(Item(dlg, kFirstEdit));
        edit->setFocus();
        QTest::keyClicks(edit, "1 k");
        EXPECT_EQ(edit->text(), "1 k");
        Item(dlg, kClose)->setFocus();
        // This click ends the dialog, so it is posted and its log entry is read after RunModal has
        // returned.
        PostKey(Qt::Key_Space);
    });
    EXPECT_EQ(dlg.log.back(), "OnOK");
}

TEST_F(DialogManagerTest, EscapeIssuesCancel) {
    ProbeDlg dlg;
    const int result = RunModal(dlg, [&](QWidget&) {
        // With the focus in an edit, the test also shows that the edit does not keep Escape for
        // itself.
        Item(dlg, kFirstEdit)->setFocus();
        PostKey(Qt::Key_Escape);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(dlg.log.back(), "OnCancel");
}

TEST_F(DialogManagerTest, ClickOnAButtonFocusesAndClicksIt) {
    ProbeDlg dlg;
    RunModal(dlg, [&](QWidget&) {
        QTest::mouseClick(Item(dlg, kGo), Qt::LeftButton);
        // Some platforms' buttons take a click without taking the focus; here both must happen.
        EXPECT_EQ(FocusId(), kGo);
        EXPECT_EQ(dlg.log.back(), "click 1021");
        PostKey(Qt::Key_Escape);
    });
}

// "&Name && number" labels the edit after it; "Fish & Chips" shows its "&".
TEST_F(DialogManagerTest, ALabelsMnemonicFocusesTheControlItLabels) {
    ProbeDlg dlg(kDefaultDialog);
    RunModal(dlg, [&](QWidget&) {
        Item(dlg, kOtherButton)->setFocus();
        // In "&Name && number" the single & marks N as the mnemonic, while the doubled one stands
        // for a plain & and marks nothing.
        Key(Qt::Key_N, Qt::AltModifier);
        EXPECT_EQ(FocusId(), kDefaultEdit);
        Key(Qt::Key_C, Qt::AltModifier);
        EXPECT_EQ(FocusId(), kDefaultEdit) << "no prefix: no mnemonic";
        // The focus has to leave the edit first, since a plain N typed there would be text.
        Item(dlg, kOtherButton)->setFocus();
        Key(Qt::Key_N);
        EXPECT_EQ(FocusId(), kDefaultEdit) << "the letter alone, from a button";
        PostKey(Qt::Key_Escape);
    });
    // The two entries are OnInitDialog and the OnCancel from Escape.
    EXPECT_EQ(dlg.log.size(), 2u) << "a mnemonic of a label clicks nothing";
}

// Qt's own default button follows the dialog manager's look, for screen
// readers, and takes no key of its own: Enter on it clicks once.
TEST_F(DialogManagerTest, QtsOwnDefaultButtonFollowsTheLookAndTakesNoKey) {
    ProbeDlg dlg(kDefaultDialog);
    RunModal(dlg, [&](QWidget& window) {
        for (auto* button : window.findChildren<QPushButton*>()) {
            // With autoDefault on, Qt would make a focused button the default and click it on
            // Enter by its own rules, beside those of the dialog manager.
            EXPECT_FALSE(button->autoDefault()) << button->text().toStdString();
            EXPECT_EQ(button->isDefault(), HasDefaultButtonLook(button))
                << button->text().toStdString();
        }
        // Moving the focus to the other button must move Qt's default flag with it, off the marked
        // default button.
        Item(dlg, kOtherButton)->setFocus();
        EXPECT_TRUE(static_cast<QPushButton*>(Item(dlg, kOtherButton))->isDefault());
        EXPECT_FALSE(static_cast<QPushButton*>(Item(dlg, kDefaultButton))->isDefault());
        Key(Qt::Key_Return);
        // Counted, not just looked up as the last entry, because a second click from Qt's own key
        // handling would look the same there.
        EXPECT_EQ(std::count(dlg.log.begin(), dlg.log.end(), "click 1041"), 1);
        PostKey(Qt::Key_Escape);
    });
}

TEST_F(DialogManagerTest, DisabledDefaultOrCancelButtonMakesItsKeyDoNothing) {
    ProbeDlg dlg(kDisabledDialog);
    const int result = RunModal(dlg, [&](QWidget& window) {
        Item(dlg, kDisabledEdit)->setFocus();
        // Enter and Escape act through the buttons numbered IDOK and IDCANCEL, so disabling these
        // must silence the keys.
        Item(dlg, IDOK)->setEnabled(false);
        Item(dlg, IDCANCEL)->setEnabled(false);
        Key(Qt::Key_Return);
        Key(Qt::Key_Escape);
        window.close();  // the caption's close button: SC_CLOSE, WM_CLOSE, IDCANCEL
        // Gives anything the close request has queued a chance to run before the window is found
        // still open.
        QCoreApplication::processEvents();
        EXPECT_TRUE(window.isVisible());
        // Return and Escape have left no entry. The close request got as far as the system
        // command, but no OnCancel followed.
        EXPECT_EQ(dlg.log.size(), 2u) << "only OnInitDialog and the system command";
        // With the button enabled again the same key ends the dialog, which shows that the
        // disabled button was what held it back.
        Item(dlg, IDCANCEL)->setEnabled(true);
        PostKey(Qt::Key_Escape, Qt::NoModifier, Item(dlg, kDisabledEdit));
    });
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(DialogManagerTest, AltF4AndTheCloseButtonArriveAsSystemCloseThenCancel) {
    // Built from SC_CLOSE so that both ways of closing are held to the same log entry.
    const std::string close = "syscommand " + std::to_string(SC_CLOSE);
    {
        ProbeDlg dlg;
        EXPECT_EQ(RunModal(dlg, [](QWidget&) { PostKey(Qt::Key_F4, Qt::AltModifier); }), IDCANCEL);
        // The whole log is compared, so a missing step, a wrong order or a second cancel fails.
        // The block below uses a new dialog and thus a new log.
        EXPECT_EQ(dlg.log, (std::vector<std::string>{"OnInitDialog", close, "OnCancel"}));
    }
    {
        ProbeDlg dlg;
        EXPECT_EQ(RunModal(dlg, [](QWidget& window) { window.close(); }), IDCANCEL);
        EXPECT_EQ(dlg.log, (std::vector<std::string>{"OnInitDialog", close, "OnCancel"}));
    }
}

TEST_F(DialogManagerTest, ClickOnANotifyingStaticReportsIt) {
    ProbeDlg dlg;
    RunModal(dlg, [&](QWidget&) {
        // This works because the picture does not let the mouse through, unlike the other labels.
        QTest::mouseClick(Item(dlg, kPicture), Qt::LeftButton);
        EXPECT_EQ(dlg.log.back(), "click 1015");
        EXPECT_NE(FocusId(), kPicture) << "a static never takes the focus";
        PostKey(Qt::Key_Escape);
    });
}

// The probe's controls in template order: one WS_GROUP control, the label,
// so that its group runs from the label to "Go", past the end of the
// template and on from "Close" to the off-Tab edit (the hidden edit is
// passed over).
constexpr int kAtClose = 0, kAtPicture = 1, kAtFirstEdit = 2, kAtOffTabEdit = 4, kAtLabel = 5,
              kAtClear = 6, kAtGo = 8;

// Start, key and expected end of one arrow step. Both ends are places in the template for
// DialogItemAt and DialogItemIndex, not control numbers.
struct ArrowCase {
    int from;  // place in template order
    int key;
    int to;
};

class ArrowKeysTest : public PlatformTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(ArrowKeysTest, MoveWithinTheGroupAndWrap) {
    const ArrowCase& c = GetParam();
    ProbeDlg dlg;
    RunModal(dlg, [&](QWidget&) {
        // setFocus works even for controls that neither Tab nor a click can focus, so the picture
        // and the label can serve as starting points.
        DialogItemAt(dlg, c.from)->setFocus();
        Key(c.key);
        EXPECT_EQ(DialogItemIndex(Focus()), c.to);
        PostKey(Qt::Key_Escape);
    });
    // Again OnInitDialog and OnCancel; a click on a button reached by an arrow would make a third
    // entry.
    EXPECT_EQ(dlg.log.size(), 2u) << "an arrow key clicks nothing";
}

// Down from place 6 skips the hidden edit at 7 and lands on 8; Down from 8 wraps to 0. Up from the
// label at 5 goes on to 4, because the group runs round the end of the template and reaches its
// start from behind.
const ArrowCase kArrowCases[] = {
    {kAtClose, Qt::Key_Down, kAtPicture},
    {kAtClose, Qt::Key_Right, kAtPicture},
    {kAtPicture, Qt::Key_Down, kAtFirstEdit},
    {kAtPicture, Qt::Key_Up, kAtClose},
    {kAtClose, Qt::Key_Up, kAtGo},
    {kAtClose, Qt::Key_Left, kAtGo},
    {kAtClear, Qt::Key_Down, kAtGo},
    {kAtGo, Qt::Key_Down, kAtClose},
    {kAtClear, Qt::Key_Up, kAtLabel},
    {kAtLabel, Qt::Key_Up, kAtOffTabEdit},
    {kAtGo, Qt::Key_Up, kAtClear},
    {kAtLabel, Qt::Key_Right, kAtClear},
};

// Without a name function the cases are numbered from 0 in table order, so inserting a row
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(DialogManagerTest, ArrowKeysTest, ::testing::ValuesIn(kArrowCases));

TEST_F(DialogManagerTest, AnEditKeepsTheArrowKeysForItsCaret) {
    ProbeDlg dlg;
    RunModal(dlg, [&](QWidget&) {
        auto* edit = static_cast<QLineEdit*>(Item(dlg, kFirstEdit));
        edit->setFocus();
        QTest::keyClicks(edit, "4k7");
        // The caret starts at 3, after the typed text. Left takes it to 2, Up and Down leave it
        // there, Right goes to 3 and the last Left back to 2.
        for (int key : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Down, Qt::Key_Right, Qt::Key_Left})
            Key(key);
        EXPECT_EQ(FocusId(), kFirstEdit);
        EXPECT_EQ(edit->cursorPosition(), 2);
        PostKey(Qt::Key_Escape);
    });
}

// One row of the look test: which control gets the focus, and which single button must then be
// drawn as the default.
struct DefaultLookCase {
    const char* name;
    int dialog;
    int focus;
    int drawnAsDefault;
};

class DefaultButtonLookTest : public PlatformTest,
                              public ::testing::WithParamInterface<DefaultLookCase> {};

TEST_P(DefaultButtonLookTest, FollowsTheFocusAmongButtonsElseTheDefaultCommand) {
    const DefaultLookCase& c = GetParam();
    ProbeDlg dlg(c.dialog);
    RunModal(dlg, [&](QWidget& window) {
        Item(dlg, c.focus)->setFocus();
        // Collects each button with the look, so that the comparison below also fails when two
        // buttons have it or none does.
        std::vector<int> drawn;
        for (auto* button : window.findChildren<QPushButton*>()) {
            if (HasDefaultButtonLook(button)) drawn.push_back(DialogItemId(button));
        }
        EXPECT_EQ(drawn, std::vector<int>{c.drawnAsDefault});
        PostKey(Qt::Key_Escape);
    });
}

// With an edit focused, the look goes to the button of the default command: the marked one in
// kDefaultDialog, and kClose in the probe dialog, which marks none.
const DefaultLookCase kDefaultLookCases[] = {
    {"CloseFocused", kProbeDialog, kClose, kClose},
    {"OtherButtonFocused", kProbeDialog, kClear, kClear},
    {"EditFocused", kProbeDialog, kFirstEdit, kClose},
    {"MarkedDefaultWithEditFocused", kDefaultDialog, kDefaultEdit, kDefaultButton},
    {"OtherThanMarkedFocused", kDefaultDialog, kOtherButton, kOtherButton},
};

INSTANTIATE_TEST_SUITE_P(DialogManagerTest, DefaultButtonLookTest,
                         ::testing::ValuesIn(kDefaultLookCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogManagerTest, TheDefaultLookIsDrawnAndGoesBackWhenTheFocusLeavesTheButtons) {
    ProbeDlg dlg;
    RunModal(dlg, [&](QWidget&) {
        QWidget* clear = Item(dlg, kClear);
        // Taken while Clear has neither the focus nor the default look, as the reference for the
        // last comparison.
        const QImage plain = clear->grab().toImage();
        Key(Qt::Key_Down);  // from "Close" to the picture
        clear->setFocus();
        EXPECT_TRUE(HasDefaultButtonLook(clear));
        EXPECT_FALSE(HasDefaultButtonLook(Item(dlg, kClose)));
        Item(dlg, kFirstEdit)->setFocus();
        EXPECT_TRUE(HasDefaultButtonLook(Item(dlg, kClose)));
        EXPECT_FALSE(HasDefaultButtonLook(clear));
        // The pixels are compared as well as the flag, so a look that is switched off but not
        // painted away would be caught.
        EXPECT_EQ(clear->grab().toImage(), plain);
        PostKey(Qt::Key_Escape);
    });
}

// The focus shows from the start, before any key has been pressed.
TEST_F(DialogManagerTest, TheFocusedButtonShowsItsFocusCueAtOnce) {
    ProbeDlg dlg;
    RunModal(dlg, [&](QWidget&) {
        QWidget* close = Item(dlg, kClose);
        // The picture below is meant to show the focused state, and no key has been sent before
        // it.
        ASSERT_EQ(Focus(), close);
        const QImage focused = close->grab().toImage();
        Item(dlg, kFirstEdit)->setFocus();
        // Close keeps the default look while the edit has the focus, so the change of look cannot
        // explain the difference in pixels below; the focus cue must.
        ASSERT_TRUE(HasDefaultButtonLook(close));
        EXPECT_NE(close->grab().toImage(), focused);
        PostKey(Qt::Key_Escape);
    });
}

TEST_F(DialogManagerTest, ScreenReadersMeetADialogNamedByItsCaption) {
    ProbeDlg dlg;
    RunModal(dlg, [&](QWidget& window) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&window);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::Dialog);
        EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), "Probe");
        // The interface fetched before the change must report the new caption, so the name has to
        // be read from the window each time.
        dlg.SetWindowText("Renamed");
        EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), "Renamed");

        EXPECT_FALSE(accessible->state().disabled);
        // Armed before the call to MessageBox, which blocks until the box closes; the handler runs
        // inside that call.
        WhenMessageBox([&](QMessageBox& box) {
            EXPECT_TRUE(accessible->state().disabled) << "the owner is unavailable meanwhile";
            QAccessibleInterface* boxAccessible = QAccessible::queryAccessibleInterface(&box);
            ASSERT_NE(boxAccessible, nullptr);
            // Qt's own role for a message box: an alert, which screen
            // readers announce with its text.
            EXPECT_EQ(boxAccessible->role(), QAccessible::AlertMessage);
            EXPECT_EQ(boxAccessible->text(QAccessible::Name).toStdString(), "Box caption");
            // Sent to the box itself, not to whichever widget has the focus. It closes the box and
            // lets MessageBox return.
            PostKey(Qt::Key_Return, Qt::NoModifier, &box);
        });
        dlg.MessageBox("Text", "Box caption", MB_OK);
        // Once MessageBox has returned, the owner must be available again, or the user could not
        // go on with the dialog.
        EXPECT_FALSE(accessible->state().disabled);
        PostKey(Qt::Key_Escape);
    });
}

}  // namespace
}  // namespace ampliq::testing
