// The help window's text as a screen reader reads it through Qt's
// accessibility interfaces: a named document, its text whole, each run's
// position (superscript, subscript), and its links as links that lead where
// a click would.
#include <QAccessible>
#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include "help_fixture.h"

namespace ampliq::testing {
namespace {

using namespace platform;

const QString kExtra = QStringLiteral(
    "<h2>Formulas</h2><p>R is 4.7 &#215; 10<sup>3</sup> ohms, V<sub>2</sub> the output, "
    "see <a href=\"#131174\">the <b>calculator</b> topic</a> or "
    "<a href=\"#131173\">the other</a>.</p>");

class AccessibleHelpTextTest : public HelpFilesTest {
  protected:
    void SetUp() override {
        HelpFilesTest::SetUp();
        path = QFile::encodeName(Write("PROBE.HLP", HelpDocument(kExtra)));
        ASSERT_TRUE(WinHelp(nullptr, path.constData(), HELP_CONTEXT, 131174));
        ASSERT_TRUE(WaitActive(HelpWindow()));
        reader = QAccessible::queryAccessibleInterface(Browser());
        ASSERT_NE(reader, nullptr);
        text = reader->textInterface();
        ASSERT_NE(text, nullptr);
    }

    // The attributes of the run at the first character of `what` found
    // after `after`.
    QString AttributesAt(const QString& what, const QString& after) const {
        const QString all = text->text(0, text->characterCount());
        const qsizetype at = all.indexOf(what, all.indexOf(after));
        EXPECT_GE(at, 0) << what.toStdString();
        int start = 0;
        int end = 0;
        return text->attributes(static_cast<int>(at), &start, &end);
    }

    std::vector<QAccessibleInterface*> Links() const {
        std::vector<QAccessibleInterface*> links;
        for (int i = 0; i < reader->childCount(); ++i) {
            QAccessibleInterface* child = reader->child(i);
            if (child && child->role() == QAccessible::Link) links.push_back(child);
        }
        return links;
    }

    QByteArray path;
    QAccessibleInterface* reader = nullptr;
    QAccessibleTextInterface* text = nullptr;
};

TEST_F(AccessibleHelpTextTest, IsANamedFocusableDocumentWithTheWholeText) {
    EXPECT_EQ(reader->role(), QAccessible::Document);
    EXPECT_FALSE(reader->text(QAccessible::Name).isEmpty());
    EXPECT_NE(reader->text(QAccessible::Description), reader->text(QAccessible::Name));
    EXPECT_TRUE(reader->state().focusable);
    EXPECT_TRUE(reader->state().readOnly);
    // toPlainText() gives no-break spaces as spaces; a reader gets them as they are.
    EXPECT_EQ(text->text(0, text->characterCount()).replace(QChar::Nbsp, u' '),
              Browser()->document()->toPlainText());
    // Where the reader is: the caret's place, also after a move.
    Browser()->moveCursor(QTextCursor::End);
    EXPECT_EQ(text->cursorPosition(), text->characterCount());
    text->setCursorPosition(5);
    EXPECT_EQ(Browser()->textCursor().position(), 5);
}

TEST_F(AccessibleHelpTextTest, SuperscriptsAndSubscriptsAreToldByTheirPosition) {
    const struct {
        const char* what;
        const char* after;
        const char* position;
    } cases[] = {
        {"3", "4.7", "text-position:super"},
        {"2", "V", "text-position:sub"},
        {"4.7", "R is", "text-position:baseline"},
    };
    for (const auto& c : cases) {
        const QString attributes = AttributesAt(QLatin1String(c.what), QLatin1String(c.after));
        EXPECT_TRUE(attributes.contains(QLatin1String(c.position)))
            << c.what << ": " << attributes.toStdString();
    }
    EXPECT_TRUE(AttributesAt("calculator", "see the").contains("font-weight:700"));
}

TEST_F(AccessibleHelpTextTest, LinksAreLinksThatLeadWhereAClickWould) {
    const std::vector<QAccessibleInterface*> links = Links();
    std::vector<std::string> names;
    for (QAccessibleInterface* link : links)
        names.push_back(link->text(QAccessible::Name).toStdString());
    // One link however many looks its text has.
    EXPECT_EQ(names, (std::vector<std::string>{"the calculator topic", "the other"}));
    ASSERT_EQ(links.size(), 2u);
    QAccessibleInterface* link = links.front();
    EXPECT_EQ(link->parent(), reader);
    EXPECT_EQ(reader->indexOfChild(link), reader->childCount() - 2);
    EXPECT_TRUE(link->state().focusable);
    QAccessibleActionInterface* action = link->actionInterface();
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->actionNames().contains(QAccessibleActionInterface::pressAction()));

    // From the top of the text, the press leads to the topic's heading.
    Browser()->verticalScrollBar()->setValue(0);
    const auto top = [] { return Browser()->cursorForPosition(QPoint(0, 0)).block().text(); };
    action->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(WaitFor([&] { return top().startsWith("Topic 131174"); })) << top().toStdString();
    EXPECT_TRUE(Viewer()->findChild<QAction*>("back")->isEnabled()) << "a step Back can undo";
}

// A new document brings its own links, and the old ones are gone.
TEST_F(AccessibleHelpTextTest, LinksFollowTheDocumentShown) {
    ASSERT_EQ(Links().size(), 2u);
    const QByteArray other = QFile::encodeName(
        Write("OTHER.HLP", HelpDocument("<p><a href=\"#131174\">only one</a></p>")));
    ASSERT_TRUE(WinHelp(nullptr, other.constData(), HELP_CONTEXT, 131174));
    const std::vector<QAccessibleInterface*> links = Links();
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links.front()->text(QAccessible::Name), "only one");
}

}  // namespace
}  // namespace ampliq::testing
