// The dialog manager's rules on small pictures of dialogs, as every backend
// without a dialog manager of its own uses them.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/rules/dialog_manager.h"

namespace ampliq::platform {
namespace {

using Kind = DialogAction::Kind;

// Takes the constant by its qualified name, since platform headers may bring in a macro or another
// name of the same spelling.
constexpr std::uint32_t kTab = platform::WS_TABSTOP;
// Marks the first item of a group. The group runs on until the next item with this style, going
// round the end of the template.
constexpr std::uint32_t kGroup = platform::WS_GROUP;

// An enabled, visible push button that Tab stops at, so a test spells out only what differs. It
// has no group style and therefore joins the group of the item before it.
DialogItem Button(int id, std::uint32_t style = kTab, std::string text = "Go") {
    return {ControlKind::PushButton, id, style, true, true, std::move(text)};
}
DialogItem Edit(int id, std::uint32_t style = kTab) {
    return {ControlKind::Edit, id, style, true, true, ""};
}
// By default a label begins a group and is no tab stop, so putting one into a list also splits the
// items for the arrow keys. Its default text has no ampersand and so gives no mnemonic.
DialogItem Label(std::uint32_t style = kGroup, std::string text = "Rin =") {
    return {ControlKind::StaticText, platform::kNoId, style, true, true, std::move(text)};
}
// Works on its own copy, so it can wrap Button, Edit or Label inside an initializer list and leave
// the wrapped item's other fields as they were.
DialogItem Hidden(DialogItem item) {
    item.visible = false;
    return item;
}
DialogItem Disabled(DialogItem item) {
    item.enabled = false;
    return item;
}

// 0 Close, 1 "Rin =" (group), 2 edit, 3 "dB" (group), 4 Go: the groups are
// {1, 2} and {3, 4, 0}, the last running past the end of the template.
const std::vector<DialogItem> kRing = {Button(IDOK), Label(), Edit(1005), Label(), Button(1021)};

struct GroupCase {
    // Becomes the last part of the test's name, so it has to be unique in the suite and hold only
    // letters, digits and underscores, as GoogleTest demands.
    const char* name;
    std::vector<DialogItem> items;
    // Index of the focused item, not its id; -1 stands for no focus.
    int from;
    bool forward;
    // Index that the focus moves to, or -1 when no other item of the group can take it.
    int to;
};

class GroupTest : public ::testing::TestWithParam<GroupCase> {};

TEST_P(GroupTest, ArrowKeysMoveRoundTheGroup) {
    const GroupCase& c = GetParam();
    EXPECT_EQ(NextGroupItem(c.items, c.from, c.forward), c.to);
}

// From 0 forward, item 1 begins another group, so the move returns to the start of 0's own group,
// which lies behind the end of the template: 3. Labels count as places to go, unlike with Tab. In
// the case that expects -1 from item 4, the hidden label at 3 still bounds the group: without that
// bound the move would reach item 1. The focused item itself is not an answer, so a group with one
// usable item gives -1 as well.
INSTANTIATE_TEST_SUITE_P(
    DialogRules, GroupTest,
    ::testing::Values(
        GroupCase{"LastGoesOnAtTheFirst", kRing, 4, true, 0},
        GroupCase{"FirstGoesBackToTheLast", kRing, 0, false, 4},
        GroupCase{"FirstGoesOnToTheGroupsStart", kRing, 0, true, 3},
        GroupCase{"GroupStartGoesBackRoundTheEnd", kRing, 3, false, 0},
        GroupCase{"InsideAGroup", kRing, 1, true, 2},
        GroupCase{"RoundAGroupInTheMiddle", kRing, 2, true, 1},
        GroupCase{"DisabledIsSkipped",
                  {Disabled(Button(IDOK)), Label(), Edit(1005), Label(), Button(1021)},
                  4,
                  true,
                  3},
        GroupCase{"HiddenIsSkipped",
                  {Button(IDOK), Label(), Edit(1005), Label(), Hidden(Button(1021))},
                  0,
                  false,
                  3},
        GroupCase{"NothingElseCanTakeTheFocus",
                  {Disabled(Button(IDOK)), Label(), Edit(1005), Hidden(Label()), Button(1021)},
                  4,
                  true,
                  -1},
        GroupCase{"NoGroupsIsOneGroup", {Button(1), Button(2), Button(3)}, 2, true, 0},
        GroupCase{"AloneInItsGroup", {Label(), Button(1, kGroup | kTab), Label()}, 1, true, -1},
        GroupCase{"NoFocus", kRing, -1, true, -1}),
    [](const auto& info) { return info.param.name; });

TEST(DialogRulesTest, TabGoesRoundTheTabStopsInTemplateOrder) {
    // Only 0, 2 and 6 are on the cycle: 1 and 3 lack the tab stop style, 4 is disabled and 5 is
    // hidden.
    const std::vector<DialogItem> items = {
        Button(IDOK),         Label(),     Edit(1005), Edit(1011, 0), Disabled(Edit(1006)),
        Hidden(Button(1013)), Button(1021)};
    EXPECT_EQ(NextTabStop(items, -1, true), 0) << "first";
    EXPECT_EQ(NextTabStop(items, -1, false), 6) << "last";
    EXPECT_EQ(NextTabStop(items, 0, true), 2) << "past the label";
    EXPECT_EQ(NextTabStop(items, 2, true), 6) << "past no tab stop, disabled and hidden";
    EXPECT_EQ(NextTabStop(items, 6, true), 0) << "round the end";
    EXPECT_EQ(NextTabStop(items, 0, false), 6) << "round the start";
    // The search starts at the focused item's place in the list, even if Tab could not have led
    // there: from 3 it passes 4 and 5 and stops at 6.
    EXPECT_EQ(NextTabStop(items, 3, true), 6) << "from a control off the cycle";
    // With no tab stop at all the search has to end and give -1 instead of circling for good.
    EXPECT_EQ(NextTabStop(std::vector<DialogItem>{Label(), Edit(1, 0)}, -1, true), -1);
}

TEST(DialogRulesTest, TheDefaultLookFollowsTheFocusedButton) {
    const std::vector<DialogItem> items = {Button(IDOK), Edit(1005), Button(1013), Label()};
    EXPECT_EQ(DefaultLookItem(items, 2, IDOK), 2) << "the focused button";
    EXPECT_EQ(DefaultLookItem(items, 1, IDOK), 0) << "an edit: the default command's button";
    // No focus behaves like a focus on an edit: the id of the default command, 1013, is looked up
    // and gives index 2.
    EXPECT_EQ(DefaultLookItem(items, -1, 1013), 2);
    EXPECT_EQ(DefaultLookItem(items, 1, 4711), -1) << "no such button";
    // The id alone is not enough. This edit carries IDOK, but only a push button can wear the
    // default look.
    const std::vector<DialogItem> noButton = {Edit(IDOK)};
    EXPECT_EQ(DefaultLookItem(noButton, -1, IDOK), -1) << "the default command's is no button";
}

// The result is a command id, not an index as in the tests above.
TEST(DialogRulesTest, TheDefaultCommandIsTheMarkedButtonElseIdok) {
    // The marked button comes second, so an answer that merely took the first button, 7, would
    // fail.
    const platform::ControlTemplate marked[] = {
        {ControlKind::PushButton, 7, "Go", 0, 0, 10, 10, kTab},
        {ControlKind::PushButton, 9, "Do", 0, 0, 10, 10, kTab | platform::BS_DEFPUSHBUTTON},
    };
    const platform::DialogTemplate tmpl{1, "", "", 8, 0, 0, 10, 10, 0, marked};
    EXPECT_EQ(DefaultCommandOf(tmpl), 9u);
    // Views only the first element of the same array, the unmarked button 7. The answer is then
    // IDOK, although no control of this template has that id.
    const platform::DialogTemplate plain{1, "", "", 8, 0, 0, 10, 10, 0, {marked, 1}};
    EXPECT_EQ(DefaultCommandOf(plain), static_cast<UINT>(IDOK));
}

struct KeyCase {
    const char* name;
    int focus;
    // The values after the key are shift, control, alt and the typed character, in that order;
    // those left out keep their defaults.
    KeyStroke key;
    // The kind is followed by the index of the item concerned, -1 for none, and then by the
    // command sent.
    DialogAction action;
};

// 0 Close (IDOK), 1 edit, 2 Go, 3 Cancel (disabled), 4 label: a focus on the
// edit or the label leaves Enter to the default command.
const std::vector<DialogItem> kKeyItems = {Button(IDOK), Edit(1005), Button(1021),
                                           Disabled(Button(IDCANCEL)), Label()};

class KeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTest, EachKeyDoesWhatTheDialogManagerSays) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(DialogKeyAction(kKeyItems, c.focus, IDOK, c.key), c.action);
}

using K = DialogKey;
// Only item 4 begins a group, so the arrows go round all five items: Up from 0 reaches the label
// at 4, while Shift+Tab from 0 passes 4 and the disabled 3 and stops at 2. A command also names
// the control that carries its id, here {kCommand, 0, IDOK}. A disabled Cancel button swallows
// Escape, which is kNothing and not kPass: the key does not go on to the control.
INSTANTIATE_TEST_SUITE_P(
    DialogRules, KeyTest,
    ::testing::Values(
        KeyCase{"Tab", 0, {K::Tab}, {Kind::kFocus, 1}},
        KeyCase{"ShiftTab", 0, {K::Tab, true}, {Kind::kFocus, 2}},
        KeyCase{"DownOnAButton", 0, {K::Down}, {Kind::kFocus, 1}},
        KeyCase{"UpOnAButton", 0, {K::Up}, {Kind::kFocus, 4}},
        KeyCase{"AnEditKeepsTheArrows", 1, {K::Left}, {Kind::kPass}},
        KeyCase{"ShiftArrowIsTheControls", 0, {K::Right, true}, {Kind::kPass}},
        KeyCase{"EnterOnAButtonPressesIt", 2, {K::Enter}, {Kind::kClick, 2}},
        KeyCase{"EnterInAnEditGivesTheDefault", 1, {K::Enter}, {Kind::kCommand, 0, IDOK}},
        KeyCase{"EnterOnALabelGivesTheDefault", 4, {K::Enter}, {Kind::kCommand, 0, IDOK}},
        KeyCase{"EscapeWithCancelDisabled", 1, {K::Escape}, {Kind::kNothing}},
        KeyCase{"SpaceIsTheButtons", 2, {K::Space}, {Kind::kPass}},
        KeyCase{"F1", 1, {K::F1}, {Kind::kHelp}},
        KeyCase{"ShiftF1", 1, {K::F1, true}, {Kind::kNothing}},
        KeyCase{"ControlF1", 1, {K::F1, false, true}, {Kind::kNothing}},
        KeyCase{"AltF1", 1, {K::F1, false, false, true}, {Kind::kNothing}},
        KeyCase{"AltSpace", 1, {K::Space, false, false, true}, {Kind::kSystemMenu}},
        KeyCase{"AltF4", 1, {K::F4, false, false, true}, {Kind::kSysCommand, -1, SC_CLOSE}},
        KeyCase{"ControlTabIsTheControls", 1, {K::Tab, false, true}, {Kind::kPass}},
        KeyCase{"OtherKeys", 1, {K::Other}, {Kind::kPass}}),
    [](const auto& info) { return info.param.name; });

TEST(DialogRulesTest, EscapeAndEnterGiveCommandsWithoutControlsToo) {
    const std::vector<DialogItem> items = {Edit(1005), Disabled(Button(IDOK))};
    // No item has the id IDCANCEL, so the command is sent with -1 for its control. A missing
    // button does not block the command; a disabled one does, as the next check shows for Enter.
    EXPECT_EQ(DialogKeyAction(items, 0, IDOK, {K::Escape}),
              (DialogAction{Kind::kCommand, -1, IDCANCEL}));
    EXPECT_EQ(DialogKeyAction(items, 0, IDOK, {K::Enter}), (DialogAction{Kind::kNothing}))
        << "the default button is disabled";
    EXPECT_EQ(DialogKeyAction(items, 0, 4711, {K::Enter}),
              (DialogAction{Kind::kCommand, -1, 4711}));
}

TEST(DialogRulesTest, MnemonicsAreTheLettersAfterALoneAmpersand) {
    EXPECT_EQ(MnemonicOf("&Name"), 'n');
    EXPECT_EQ(MnemonicOf("Save &As"), 'a');
    EXPECT_EQ(MnemonicOf("Fish && Chips"), 0);
    // The first two ampersands make one literal '&', and the third stands alone before the 'G'.
    // Pairs must therefore be taken from the left. The result is in lower case, whatever the text
    // has.
    EXPECT_EQ(MnemonicOf("&&&Go"), 'g');
    EXPECT_EQ(MnemonicOf("Close&"), 0);
    EXPECT_EQ(MnemonicOf("&1 up"), '1');
    EXPECT_EQ(MnemonicOf(""), 0);
}

TEST(DialogRulesTest, AMnemonicPressesItsButtonOrFocusesWhatItsLabelLabels) {
    // 0 "&Name" label, 1 edit, 2 "&Go", 3 "Fish && &Chips" without prefixes,
    // 4 "&Clear", 5 "&Off" disabled, 6 "&Rin =", 7 "&Rout =", 8 edit.
    const std::vector<DialogItem> items = {Label(kGroup, "&Name"),
                                           Edit(1005),
                                           Button(1021, kTab, "&Go"),
                                           Label(kGroup | platform::SS_NOPREFIX, "Fish && &Chips"),
                                           Button(1013, kTab, "&Clear"),
                                           Disabled(Button(1014, kTab, "&Off")),
                                           Label(kGroup, "&Rin ="),
                                           Label(kGroup, "&Rout ="),
                                           Edit(1008)};
    // A letter arrives as K::Other with the character in the last field; the flag before it is
    // Alt.
    const auto alt = [](char c) { return KeyStroke{K::Other, false, false, true, c}; };
    const auto plain = [](char c) { return KeyStroke{K::Other, false, false, false, c}; };
    EXPECT_EQ(DialogKeyAction(items, 2, IDOK, alt('n')), (DialogAction{Kind::kFocus, 1}))
        << "a label's gives the focus to the control after it";
    EXPECT_EQ(DialogKeyAction(items, 1, IDOK, alt('g')), (DialogAction{Kind::kClick, 2}));
    // From item 2 the search meets "Fish && &Chips" first. Its SS_NOPREFIX makes the ampersands
    // plain text, so 'c' belongs to "&Clear" at 4.
    EXPECT_EQ(DialogKeyAction(items, 2, IDOK, plain('c')), (DialogAction{Kind::kClick, 4}))
        << "alone from a button; a label without prefixes has none";
    EXPECT_EQ(DialogKeyAction(items, 1, IDOK, plain('g')), (DialogAction{Kind::kPass}))
        << "alone in an edit, the letter is typed";
    EXPECT_EQ(DialogKeyAction(items, 1, IDOK, alt('o')), (DialogAction{Kind::kPass}))
        << "a disabled control's does nothing";
    EXPECT_EQ(DialogKeyAction(items, 1, IDOK, alt('x')), (DialogAction{Kind::kPass}));
    // Both labels, 6 and 7, answer to 'r'. The first found is 6, and the item after it is again a
    // label, so the focus goes on to the edit at 8.
    EXPECT_EQ(DialogKeyAction(items, 2, IDOK, alt('r')), (DialogAction{Kind::kFocus, 8}))
        << "past a label to the control after it";
    EXPECT_EQ(DialogKeyAction(items, 2, IDOK, {K::Other, false, true, false, 'g'}),
              (DialogAction{Kind::kPass}))
        << "Ctrl with the letter is the control's";
}

}  // namespace
}  // namespace ampliq::platform
