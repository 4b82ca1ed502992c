// The help window as a reader uses it: its place beside the program, its
// icon and role, Contents, Back and Forward, Find, Print, the keys that close
// it, and F1 while it is open.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>

#include "help_fixture.h"

namespace ampliq::testing {
namespace {

using namespace platform;

// Drives the help window through the same WinHelp call the program makes, then reads back what the
// reader would see. SetUp writes a fresh help file for each test and Help opens it at a numbered
// topic, after which the tests work on the window through its named actions, through real key
// events or through the text browser inside it. Tests that send keys first wait until the window
// is active, because the keys go to whichever widget has the focus. Tests that need an owner run a
// modal dialog, and end by closing the help with HELP_QUIT before an Escape is posted.
class HelpWindowTest : public HelpFilesTest {
  protected:
    void SetUp() override {
        HelpFilesTest::SetUp();
        // The encoded bytes are kept in a member because Help passes a bare pointer into them to
        // WinHelp, so they must outlive that call.
        path = QFile::encodeName(Write("PROBE.HLP", HelpDocument()));
    }

    bool Help(DWORD_PTR topic, CWnd* owner = nullptr) {
        return WinHelp(owner, path.constData(), HELP_CONTEXT, topic);
    }

    // Looks the action up by its object name, so renaming an action in the window breaks these
    // tests. An unknown name gives null, which most callers dereference without a check.
    static QAction* Action(const char* name) {
        return HelpWindow()->findChild<QAction*>(QLatin1String(name));
    }

    // Presses a key in the help window as the reader would.
    static void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The focus is looked up afresh for each key, so a key follows the focus when an earlier
        // one has moved it. With no focus, or with the focus in another window such as the owner
        // dialog, the key goes to the help window itself.
        QWidget* target = QApplication::focusWidget();
        if (target == nullptr || target->window() != HelpWindow()) target = HelpWindow();
        QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    }

    static std::string Shown() { return TopicShown().toStdString(); }

    QByteArray path;
};

const std::string kCalc = "Topic 131174";
// Topic numbers for dialogs are the dialog's id added to 131072, and the heading shown is the word
// Topic followed by that sum.
const std::string kAbout = "Topic " + std::to_string(131072 + kDefaultDialog);

TEST_F(HelpWindowTest, IsAFrameNamedByItsCaptionWithTheProgramsIcon) {
    ProbeDlg calc;
    RunModal(calc, [&](QWidget& window) {
        // A plain red icon is set on the owner before the help opens, so the image comparison
        // below passes only if the help window shows this very icon.
        QPixmap red(16, 16);
        red.fill(Qt::red);
        window.setWindowIcon(QIcon(red));
        ASSERT_TRUE(Help(131174, &calc));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(HelpWindow());
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::Window);
        EXPECT_EQ(accessible->text(QAccessible::Name), "Probe Help");
        EXPECT_EQ(HelpWindow()->windowIcon().pixmap(16).toImage(), red.toImage());
        EXPECT_TRUE(WinHelp(nullptr, nullptr, HELP_QUIT, 0));
        PostKey(Qt::Key_Escape);
    });
}

TEST_F(HelpWindowTest, OpensWhollyOnTheScreenBesideOrOverTheProgram) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* where;
        QPoint at;
    };
    const Case cases[] = {
        {"left", area.topLeft()},
        {"right", QPoint(area.right() - 300, area.top() + 100)},
        {"middle", area.center() - QPoint(150, 100)},
        {"bottom right", area.bottomRight() - QPoint(300, 200)},
    };
    for (const Case& c : cases) {
        ProbeDlg calc;
        RunModal(calc, [&](QWidget& window) {
            window.move(c.at);
            ASSERT_TRUE(Help(131174, &calc));
            const QRect help = HelpWindow()->frameGeometry();
            const QRect program = window.frameGeometry();
            EXPECT_TRUE(area.contains(help)) << c.where;
            // QRect::right() is the last pixel inside, not the one after it. A program at left 0
            // and 300 wide has right() 299, so a help window touching it starts at 300, hence the
            // +1 and -1.
            const bool beside = !help.intersects(program) && (help.left() == program.right() + 1 ||
                                                              help.right() == program.left() - 1);
            const bool belowOrAbove =
                !help.intersects(program) &&
                (help.top() == program.bottom() + 1 || help.bottom() == program.top() - 1);
            // Fails only for a window that stands apart from the program without touching its
            // edge. Overlap is accepted, for there may be no free side, but the next check still
            // forbids covering the whole program.
            EXPECT_TRUE(beside || belowOrAbove || help.intersects(program)) << c.where;
            EXPECT_FALSE(help.contains(program)) << c.where << ": the program is hidden";
            // The difference counts the free pixels to the right: with the area ending at 1279 and
            // the program at 299 it is 980. When the help fits there at the width it has, it must
            // stand at a side and not overlap.
            if (area.right() - program.right() >= help.width()) {
                EXPECT_TRUE(beside) << c.where << ": room on the right";
            }
            EXPECT_TRUE(WinHelp(nullptr, nullptr, HELP_QUIT, 0));
            PostKey(Qt::Key_Escape);
        });
    }
}

TEST_F(HelpWindowTest, ContentsBackAndForward) {
    ASSERT_TRUE(Help(131174));
    ASSERT_TRUE(WaitActive(HelpWindow()));
    EXPECT_FALSE(Action("back")->isEnabled());
    ASSERT_TRUE(Help(131072 + kDefaultDialog));
    EXPECT_EQ(Shown(), kAbout);
    // A link inside the document is a step too.
    emit Browser()->anchorClicked(QUrl(QString("#%1").arg(131072 + kProbeDialog)));
    const std::string probe = "Topic " + std::to_string(131072 + kProbeDialog);
    EXPECT_EQ(Shown(), probe);
    Press(Qt::Key_Home, Qt::AltModifier);
    EXPECT_EQ(Shown(), "top");

    // The history now holds calculator, about, probe, top, with the reader at the end. Three steps
    // back reach the calculator, three forward reach top again, and the last step back leaves the
    // reader at probe, in the middle, so that both Alt+Left and Alt+Right have somewhere to go.
    const struct {
        const char* action;
        std::string shown;
    } steps[] = {
        {"back", probe},    {"back", kAbout},   {"back", kCalc}, {"forward", kAbout},
        {"forward", probe}, {"forward", "top"}, {"back", probe},
    };
    for (const auto& step : steps) {
        ASSERT_TRUE(Action(step.action)->isEnabled()) << step.action;
        Action(step.action)->trigger();
        EXPECT_EQ(Shown(), step.shown) << step.action;
    }
    Press(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(Shown(), kAbout) << "Alt+Left";
    Press(Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(Shown(), probe) << "Alt+Right";
}

// Back and Forward return to the very pixel the reader left, even from the
// middle of a line; Ctrl+Home and Ctrl+End reach the text's ends.
TEST_F(HelpWindowTest, BackAndForwardReturnToTheExactPlace) {
    ASSERT_TRUE(Help(131174));
    ASSERT_TRUE(WaitActive(HelpWindow()));
    QScrollBar* bar = Browser()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 40) << "the probe document must scroll";
    const int between = bar->value() + 7;  // not a line's top
    bar->setValue(between);
    ASSERT_TRUE(Help(131072 + kDefaultDialog));
    const int there = bar->value();
    // The two places must differ, or the checks after Back and Forward would pass even if neither
    // scrolled.
    ASSERT_NE(there, between);
    Action("back")->trigger();
    EXPECT_EQ(bar->value(), between);
    Action("forward")->trigger();
    EXPECT_EQ(bar->value(), there);

    Browser()->setFocus();
    QTest::keyClick(Browser(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(bar->value(), bar->maximum()) << "Ctrl+End";
    // The caret goes along, so that the next Tab starts from there.
    EXPECT_EQ(Browser()->textCursor().position(), Browser()->document()->characterCount() - 1);
    QTest::keyClick(Browser(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(bar->value(), bar->minimum()) << "Ctrl+Home";
    EXPECT_EQ(Browser()->textCursor().position(), 0);
}

TEST_F(HelpWindowTest, FindsForwardAndBackMarkingTheMatch) {
    ASSERT_TRUE(Help(131174));
    ASSERT_TRUE(WaitActive(HelpWindow()));
    Press(Qt::Key_F, Qt::ControlModifier);
    auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(field, nullptr) << "Ctrl+F puts the focus in the find field";
    QTest::keyClicks(field, "Text 7 of topic");
    // Identifies the match by the paragraph holding the one extra selection. No selection, or more
    // than one, reads as "no mark", so a stale mark left beside the new one fails too.
    const auto match = [] {
        const QList<QTextEdit::ExtraSelection> marks = Browser()->extraSelections();
        if (marks.size() != 1) return std::string("no mark");
        // The block's own text, so that one match is told from another.
        return marks.front().cursor.block().text().toStdString();
    };
    const auto text7 = [](int topic) { return "Text 7 of topic " + std::to_string(topic) + "."; };
    // The search starts where the reader is (the last topic of the file),
    // and wraps round the ends.
    EXPECT_EQ(match(), text7(131174));
    // Marking is not enough: the view must also have scrolled to the match. Both rectangles are in
    // viewport coordinates.
    EXPECT_TRUE(Browser()->viewport()->rect().contains(
        Browser()->cursorRect(Browser()->textCursor()).center()));
    // In file order the topics run probe, default, 131174. From the match in the last one, Return
    // wraps to probe and F3 goes on to default; Shift+F3 steps back to probe and Shift+Return
    // wraps backwards to 131174.
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        int topic;
    } steps[] = {
        {Qt::Key_Return, Qt::NoModifier, 131072 + kProbeDialog},
        {Qt::Key_F3, Qt::NoModifier, 131072 + kDefaultDialog},
        {Qt::Key_F3, Qt::ShiftModifier, 131072 + kProbeDialog},
        {Qt::Key_Return, Qt::ShiftModifier, 131174},
    };
    for (const auto& step : steps) {
        Press(step.key, step.modifiers);
        EXPECT_EQ(match(), text7(step.topic))
            << QKeySequence(step.key | step.modifiers).toString().toStdString();
    }

    // The field now reads "Text 7 of topicx", which the document doesn't contain.
    QTest::keyClicks(field, "x");
    EXPECT_EQ(match(), "no mark");
    // The message label is picked by position, as the last QLabel found in the window, so a label
    // added after it would be read instead.
    EXPECT_EQ(HelpWindow()->findChildren<QLabel*>().back()->text(), "Not found");
    EXPECT_FALSE(Browser()->textCursor().hasSelection()) << "the old match stays selected";
    // Escape leaves the find bar first, then closes the window.
    Press(Qt::Key_Escape);
    EXPECT_FALSE(field->isVisible());
    EXPECT_TRUE(HelpWindow()->isVisible());
    Press(Qt::Key_Escape);
    EXPECT_FALSE(HelpWindow()->isVisible());
}

// Its buttons are in the Tab order, as a dialog's are, and a screen reader
// hears each name once: the description says more than the name.
TEST_F(HelpWindowTest, ToolbarButtonsTakeTabAndAreDescribedBeyondTheirNames) {
    ASSERT_TRUE(Help(131174));
    ASSERT_TRUE(WaitActive(HelpWindow()));
    EXPECT_FALSE(
        QAccessible::queryAccessibleInterface(Browser())->text(QAccessible::Name).isEmpty())
        << "the help text has a name";
    int buttons = 0;
    for (QToolButton* button : HelpWindow()->findChildren<QToolButton*>()) {
        // Counts only buttons that stand for an action and aren't hidden within the window;
        // others, such as a toolbar's own helper buttons, have no name to check.
        if (!button->isVisibleTo(HelpWindow()) || button->defaultAction() == nullptr) continue;
        ++buttons;
        SCOPED_TRACE(button->text().toStdString());
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(reader, nullptr);
        const QString name = reader->text(QAccessible::Name);
        const QString description = reader->text(QAccessible::Description);
        EXPECT_FALSE(name.isEmpty());
        EXPECT_NE(description, name);
        // Compared again without the mnemonic marks, so that "&Back" described as "Back" still
        // counts as a repetition.
        EXPECT_NE(QString(description).remove(u'&'), QString(name).remove(u'&'));
        if (button->isVisible()) {
            EXPECT_TRUE(button->focusPolicy() & Qt::TabFocus);
        }
    }
    // Without a least count, the loop would pass with no button checked at all.
    EXPECT_GE(buttons, 5);
    // Tab from the text reaches the toolbar's first button.
    Browser()->setFocus();
    bool reached = false;
    // The limit of eight Tabs makes a focus that never reaches the toolbar end in a failure and
    // not in an endless loop.
    for (int i = 0; i < 8 && !reached; ++i) {
        Press(Qt::Key_Tab);
        reached = qobject_cast<QToolButton*>(QApplication::focusWidget()) != nullptr;
    }
    EXPECT_TRUE(reached) << "no toolbar button by Tab";
}

TEST_F(HelpWindowTest, EscapeAndAltF4Close) {
    for (const QKeyCombination key :
         {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::AltModifier, Qt::Key_F4)}) {
        // Each round opens the help again, so the second key also shows that the window comes back
        // after Escape closed it.
        ASSERT_TRUE(Help(131174));
        ASSERT_TRUE(WaitActive(HelpWindow()));
        Press(key.key(), key.keyboardModifiers());
        EXPECT_FALSE(HelpWindow()->isVisible()) << QKeySequence(key).toString().toStdString();
    }
}

TEST_F(HelpWindowTest, F1AgainBringsItToTheFrontAtTheTopic) {
    ProbeDlg calc;
    RunModal(calc, [&](QWidget& window) {
        ASSERT_TRUE(Help(131174, &calc));
        ASSERT_TRUE(WaitActive(HelpWindow()));
        const QPoint placed = HelpWindow()->pos();
        // The program is brought to the front first; otherwise the help window would still be
        // active and the later wait would prove nothing.
        window.activateWindow();
        ASSERT_TRUE(WaitActive(&window));
        ASSERT_TRUE(Help(131072 + kDefaultDialog, &calc));
        EXPECT_TRUE(WaitActive(HelpWindow()));
        EXPECT_EQ(Shown(), kAbout);
        EXPECT_EQ(HelpWindow()->pos(), placed) << "where it was";
        EXPECT_TRUE(WinHelp(nullptr, nullptr, HELP_QUIT, 0));
        // The dialog must be active again before Escape is posted, so that the key reaches it and
        // ends the modal run.
        window.activateWindow();
        ASSERT_TRUE(WaitActive(&window));
        PostKey(Qt::Key_Escape);
    });
}

TEST_F(HelpWindowTest, PrintsTheTopicShown) {
    ASSERT_TRUE(Help(131072 + kDefaultDialog));
    QAction* print = Action("print");
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->shortcut(), QKeySequence(QKeySequence::Print));

    const std::unique_ptr<QTextDocument> topic = Viewer()->TopicDocument();
    // The document must hold this topic whole, from its heading to paragraph 79, and nothing of
    // the other two topics, although all of them share one help file.
    const QString text = topic->toPlainText();
    EXPECT_TRUE(text.startsWith(QString::fromStdString(kAbout))) << text.left(40).toStdString();
    EXPECT_TRUE(text.contains(QString("Text 79 of topic %1.").arg(131072 + kDefaultDialog)));
    EXPECT_FALSE(text.contains("Topic 131174"));
    EXPECT_FALSE(text.contains(QString("of topic %1").arg(131072 + kProbeDialog)));

    // A PDF file begins with these four characters, so this shows that printing produced output of
    // that kind; the content is checked above.
    EXPECT_TRUE(PrintTopicToPdf().startsWith("%PDF"));
}

}  // namespace
}  // namespace ampliq::testing
