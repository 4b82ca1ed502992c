// The system menu: its standard items, what AppendMenu adds, the two ways to
// open it, and the system commands its items send.
#include <QAction>
#include <QMenu>
#include <QTest>

#include "platform_fixture.h"

namespace ampliq::testing {
namespace {

using namespace platform;

using SystemMenuTest = PlatformTest;

// Calls GetMenuString and checks its contract on the way. The buffer starts full of 'x', so the
// first NUL found is one the call wrote, and its index must equal the returned length. The count
// therefore leaves out the terminator, and a missing terminator shows up as a failed check.
std::string MenuString(const CMenu& menu, UINT item, UINT flags, int capacity = 64) {
    std::string buffer(static_cast<std::size_t>(capacity), 'x');
    const int length = menu.GetMenuString(item, buffer.data(), capacity, flags);
    EXPECT_EQ(buffer.find('\0'), static_cast<std::size_t>(length));
    return buffer.substr(0, static_cast<std::size_t>(length));
}

// The open popup's items as the user reads them: text, or "-" for a separator.
std::vector<std::string> PopupItems() {
    std::vector<std::string> items;
    auto* menu = qobject_cast<QMenu*>(OpenSystemMenu());
    // With no menu open the list stays empty, so a comparison with the expected items fails and
    // shows what is missing.
    if (menu == nullptr) return items;
    for (QAction* action : menu->actions()) {
        items.push_back(action->isSeparator() ? "-" : action->text().toStdString());
    }
    return items;
}

// The window must already exist, because before that GetSystemMenu(FALSE) gives null. Tests
// therefore call this from onInit or use it as onInit itself, which its signature allows. It
// returns void because ASSERT_NE leaves the function with a plain return.
void ExtendMenu(ProbeDlg& dlg) {
    CMenu* menu = dlg.GetSystemMenu(FALSE);
    ASSERT_NE(menu, nullptr);
    menu->AppendMenu(MF_SEPARATOR);
    menu->AppendMenu(MF_STRING, 16, LoadString(kMenuText).c_str());
}

// Looks at the same menu twice: through the CMenu calls while the dialog initialises, then as the
// popup that Alt+Space opens.
TEST_F(SystemMenuTest, StandardItemsThenAppendedOnes) {
    ProbeDlg dlg;
    EXPECT_EQ(dlg.GetSystemMenu(FALSE), nullptr) << "no window, no menu";
    dlg.onInit = [](ProbeDlg& d) {
        const CMenu* menu = d.GetSystemMenu(FALSE);
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->GetMenuItemCount(), 2);
        EXPECT_EQ(menu->GetMenuItemID(0), SC_MOVE);
        EXPECT_EQ(menu->GetMenuItemID(1), SC_CLOSE);
        EXPECT_EQ(MenuString(*menu, 0, MF_BYPOSITION), "&Move");
        EXPECT_EQ(MenuString(*menu, SC_CLOSE, MF_BYCOMMAND), "&Close\tAlt+F4");
        ExtendMenu(d);
        // ExtendMenu fetched the menu for itself, yet the count read through the earlier pointer
        // grows from 2 to 4: both calls lead to the same menu.
        ASSERT_EQ(menu->GetMenuItemCount(), 4);
        EXPECT_EQ(menu->GetMenuItemID(2), 0u) << "separator";
        EXPECT_EQ(menu->GetMenuItemID(3), 16u);
        // Positions run from 0 to 3 here, so 4 is one past the end and gives -1 as a UINT, unlike
        // the 0 of a separator.
        EXPECT_EQ(menu->GetMenuItemID(4), 0xFFFFFFFFu);
        EXPECT_EQ(MenuString(*menu, 16, MF_BYCOMMAND), "&About Probe...");
        // A capacity of 7 counts the terminator, so six characters of the text fit: "&About" and
        // then the NUL.
        EXPECT_EQ(MenuString(*menu, 16, MF_BYCOMMAND, 7), "&About");
        // No item has the command 99. The result is length 0, and MenuString also requires a NUL
        // at the start of the buffer.
        EXPECT_EQ(MenuString(*menu, 99, MF_BYCOMMAND), "");
    };
    RunModal(dlg, [&](QWidget&) {
        Key(Qt::Key_Space, Qt::AltModifier);
        WaitForSystemMenu();
        EXPECT_EQ(PopupItems(),
                  (std::vector<std::string>{"&Move", "&Close\tAlt+F4", "-", "&About Probe..."}));
        // The menu has to go first. While it is open, Escape closes the menu and leaves the dialog
        // running, so RunModal would not return.
        OpenSystemMenu()->close();
        PostKey(Qt::Key_Escape);
    });
}

TEST_F(SystemMenuTest, RevertRestoresTheStandardItems) {
    ProbeDlg dlg;
    dlg.onInit = [](ProbeDlg& d) {
        ExtendMenu(d);
        // Reverting gives back null, not the fresh menu, so a second call with FALSE is needed to
        // count the items.
        EXPECT_EQ(d.GetSystemMenu(TRUE), nullptr);
        EXPECT_EQ(d.GetSystemMenu(FALSE)->GetMenuItemCount(), 2);
    };
    RunModal(dlg, [](QWidget&) { PostKey(Qt::Key_Escape); });
}

TEST_F(SystemMenuTest, RightClickOnTheBackgroundOpensItOnAControlDoesNot) {
    ProbeDlg dlg;
    RunModal(dlg, [&](QWidget& window) {
        // A label lets clicks through to the background; buttons and edits do not.
        for (int id : {kClear, kFirstEdit}) {
            QWidget* control = Item(dlg, id);
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                                    control->mapToGlobal(QPoint(2, 2)));
            // sendEvent delivers the event before it returns, so a system menu opened by it would
            // already be there for the next check.
            QCoreApplication::sendEvent(control, &event);
            EXPECT_EQ(OpenSystemMenu(), nullptr) << id;
            // A control may answer with a popup of its own. It is closed here so that it does not
            // stay open into the next round or the background click.
            if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        }
        const QPoint background(window.width() - 3, window.height() - 3);
        // Proves that the point three pixels in from the bottom right corner is bare background.
        // If a control were moved there, the test would no longer try what it claims to.
        ASSERT_EQ(window.childAt(background), nullptr);
        QContextMenuEvent event(QContextMenuEvent::Mouse, background,
                                window.mapToGlobal(background));
        QCoreApplication::sendEvent(&window, &event);
        QMenu* menu = WaitForSystemMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->pos(), window.mapToGlobal(background));
        menu->close();
        PostKey(Qt::Key_Escape);
    });
}

// One way to choose an item. The two flags tell the test how many Escapes it still has to send
// before the dialog ends.
struct ChoiceCase {
    const char* name;
    int mnemonic;  // the key that chooses the item in the open menu
    UINT command;
    bool ends;   // the dialog ends with IDCANCEL
    bool moves;  // a keyboard move runs, which the first Escape ends
};

class SystemMenuChoiceTest : public PlatformTest,
                             public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(SystemMenuChoiceTest, ChoosingAnItemSendsItsSystemCommand) {
    const ChoiceCase& c = GetParam();
    ProbeDlg dlg;
    dlg.onInit = ExtendMenu;
    const int result = RunModal(dlg, [&](QWidget&) {
        Key(Qt::Key_Space, Qt::AltModifier);
        QMenu* menu = WaitForSystemMenu();
        ASSERT_NE(menu, nullptr);
        QTest::keyClick(menu, static_cast<Qt::Key>(c.mnemonic));
        // The log already holds the entry made at initialisation, so a second one means that the
        // chosen command has arrived.
        EXPECT_TRUE(WaitFor([&] { return dlg.log.size() > 1; }));
        EXPECT_EQ(OpenSystemMenu(), nullptr) << "the menu closed";
        // Close needs no Escape, the appended item needs one to end the dialog, and Move needs
        // two: the first ends the move, the second the dialog.
        if (c.moves) PostKey(Qt::Key_Escape);
        if (!c.ends) PostKey(Qt::Key_Escape);
    });
    ASSERT_GE(dlg.log.size(), 2u);
    EXPECT_EQ(dlg.log[1], "syscommand " + std::to_string(c.command));
    // The result is the same in every case, whether Close or the last Escape ended the dialog.
    EXPECT_EQ(result, IDCANCEL);
    if (c.ends) {
        EXPECT_EQ(dlg.log.back(), "OnCancel");
    }
}

// The keys match the letters after '&' in the item texts, and 16 is the command that ExtendMenu
// gives its item. A change there has to be repeated here.
const ChoiceCase kChoices[] = {
    {"Close", Qt::Key_C, SC_CLOSE, true, false},
    {"Move", Qt::Key_M, SC_MOVE, false, true},
    {"Appended", Qt::Key_A, 16, false, false},
};

INSTANTIATE_TEST_SUITE_P(SystemMenuTest, SystemMenuChoiceTest, ::testing::ValuesIn(kChoices),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SystemMenuTest, EscapeClosesTheMenuNotTheDialog) {
    ProbeDlg dlg;
    RunModal(dlg, [&](QWidget& window) {
        Key(Qt::Key_Space, Qt::AltModifier);
        QMenu* menu = WaitForSystemMenu();
        ASSERT_NE(menu, nullptr);
        QTest::keyClick(menu, Qt::Key_Escape);
        EXPECT_TRUE(WaitFor([] { return OpenSystemMenu() == nullptr; }));
        EXPECT_TRUE(window.isVisible());
        // The log holds the initialisation entry and nothing more: the first Escape neither sent a
        // command nor reached OnCancel.
        EXPECT_EQ(dlg.log.size(), 1u);
        PostKey(Qt::Key_Escape);
    });
}

// Move with no window manager to hand it to: the arrow keys move the window
// a step at a time, Enter or a click keeps it there, Escape puts it back.
TEST_F(SystemMenuTest, MoveFromTheKeyboard) {
    constexpr int kStep = 8;
    // Offsets are relative to where the window started. Right, Right, Down gives (16, 8), and
    // Down, Down, Left gives (-8, 16). The Escape case also takes three steps but expects no
    // offset at all.
    const struct {
        const char* name;
        std::vector<Qt::Key> arrows;
        Qt::Key end;  // Qt::Key_unknown: a click on the window
        QPoint moved;
    } cases[] = {
        {"Enter keeps",
         {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down},
         Qt::Key_Return,
         QPoint(2 * kStep, kStep)},
        {"a click keeps",
         {Qt::Key_Down, Qt::Key_Down, Qt::Key_Left},
         Qt::Key_unknown,
         QPoint(-kStep, 2 * kStep)},
        {"Escape puts back", {Qt::Key_Left, Qt::Key_Up, Qt::Key_Up}, Qt::Key_Escape, QPoint()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeDlg dlg;
        const int result = RunModal(dlg, [&](QWidget& window) {
            const QPoint start = window.pos();
            Key(Qt::Key_Space, Qt::AltModifier);
            QMenu* menu = WaitForSystemMenu();
            ASSERT_NE(menu, nullptr);
            QTest::keyClick(menu, Qt::Key_M);
            // The arrows must wait until the move command has been logged, or they could arrive
            // before the move is under way.
            ASSERT_TRUE(WaitFor([&] { return dlg.log.size() > 1; }));
            for (Qt::Key arrow : c.arrows) Key(arrow);
            if (c.end == Qt::Key_unknown) {
                QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(3, 3));
            } else {
                Key(c.end);
            }
            EXPECT_EQ(window.pos() - start, c.moved);
            EXPECT_TRUE(window.isVisible()) << "the keys ended the move, not the dialog";
            // The move is over: Escape reaches the dialog again.
            PostKey(Qt::Key_Escape);
        });
        EXPECT_EQ(result, IDCANCEL);
        // Comparing the whole log shows that the key or click which ended the move added no entry
        // of its own. The one OnCancel comes from the last Escape.
        EXPECT_EQ(dlg.log,
                  (std::vector<std::string>{"OnInitDialog", "syscommand " + std::to_string(SC_MOVE),
                                            "OnCancel"}));
    }
}

}  // namespace
}  // namespace ampliq::testing
