/*
 * Presents a marked text browser to assistive technology as a read-only document whose links are
 * extra child objects. MakeAccessibleHelpText marks the browser with a property, and the factory
 * that Qt asks for interfaces answers only for browsers so marked. The document object answers
 * text queries straight from the live QTextDocument and QTextCursor, so selection and caret are
 * shared with the screen. Its link children are a cache, rebuilt on the next query after the
 * document or its revision changes, since each link holds fixed character positions.
 */
#include "platform/qt/accessible_help_text.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>
#include <vector>

namespace ampliq::platform {
namespace {

// The factory and MakeAccessibleHelpText must use the same name, as this property is the only
// thing that tells a marked browser from others.
const char* const kHelpTextProperty = "ampliqAccessibleHelpText";

// A link as the reader meets it: the run of text that leads to one place.
struct LinkRun {
    // Document positions, the end exclusive: a four-letter link at 10 has start 10 and end 14.
    int start;
    int end;
    QString href;
};

std::vector<LinkRun> LinksOf(const QTextDocument& document) {
    std::vector<LinkRun> links;
    // A link that crosses a paragraph end becomes two runs, because the separator takes up one
    // position between the fragments. A link with a bold word inside, in fragments 10 to 14 and 14
    // to 18, becomes one run from 10 to 18.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            // Anchors without an href are mere jump targets and lead nowhere.
            if (!format.isAnchor() || format.anchorHref().isEmpty()) continue;
            const int start = fragment.position();
            const int end = start + fragment.length();
            // Runs of other looks within one link are still one link.
            if (!links.empty() && links.back().end == start &&
                links.back().href == format.anchorHref()) {
                links.back().end = end;
            } else {
                links.push_back({start, end, format.anchorHref()});
            }
        }
    }
    return links;
}

QString TextBetween(const QTextDocument& document, int start, int end) {
    // QTextCursor takes only a non-const document; the cursor here selects and reads, and changes
    // nothing.
    QTextCursor cursor(const_cast<QTextDocument*>(&document));
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    // Paragraph and line separators as a reader's newlines.
    return cursor.selectedText()
        .replace(QChar::ParagraphSeparator, u'\n')
        .replace(QChar::LineSeparator, u'\n');
}

// The screen rectangle of the characters from start to end, line by line.
QRect ScreenRect(const QTextBrowser& browser, int start, int end) {
    QTextCursor cursor(browser.document());
    QRect united;
    // The end is included because cursorRect gives a thin caret, not a character's box. For one
    // character at 5, the carets at 5 and 6 mark its left and right edges. A run over several
    // lines gives the box around all its carets.
    for (int position = start; position <= end; ++position) {
        cursor.setPosition(position);
        const QRect at = browser.cursorRect(cursor);
        united = united.isNull() ? at : united.united(at);
    }
    // cursorRect answers in viewport coordinates, so the viewport and not the browser does the
    // mapping.
    return QRect(browser.viewport()->mapToGlobal(united.topLeft()), united.size());
}

// One link as a child of the document. It has no QObject behind it, so Qt's registry owns it by id
// and AccessibleHelpText deletes it through that id. A client may still hold it when the browser
// has gone, so methods that need the browser test the pointer first.
class AccessibleLink : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    AccessibleLink(QTextBrowser* browser, LinkRun run) : m_browser(browser), m_run(run) {}

    bool isValid() const override { return m_browser != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return m_browser ? m_browser->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return m_browser ? QAccessible::queryAccessibleInterface(m_browser) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (!m_browser || t != QAccessible::Name) return {};
        // Collapses white space, so that a line break inside a link is read as a space in its
        // name.
        return TextBetween(*m_browser->document(), m_run.start, m_run.end).simplified();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        return m_browser ? ScreenRect(*m_browser, m_run.start, m_run.end) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::Link; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.focusable = true;
        if (!m_browser || !m_browser->isVisible()) {
            state.invisible = true;
        } else {
            const QTextCursor cursor = m_browser->textCursor();
            // A link counts as focused when the browser has the focus and the selection covers
            // exactly this run, which is the selection doAction makes.
            state.focused = m_browser->hasFocus() && cursor.selectionStart() == m_run.start &&
                            cursor.selectionEnd() == m_run.end;
            const QRect viewport(m_browser->viewport()->mapToGlobal(QPoint(0, 0)),
                                 m_browser->viewport()->size());
            // Both rectangles are in screen coordinates; a link that shows even in part is not
            // offscreen.
            state.offscreen = !viewport.intersects(rect());
        }
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast matters: with two base classes the action part lies at another address than the
        // object, and a void pointer can't be adjusted later.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (!m_browser || name != pressAction()) return;
        // Selecting the run first makes the link report itself as focused.
        QTextCursor cursor(m_browser->document());
        cursor.setPosition(m_run.start);
        cursor.setPosition(m_run.end, QTextCursor::KeepAnchor);
        m_browser->setTextCursor(cursor);
        // As a click on the link: the viewer decides where it leads.
        QMetaObject::invokeMethod(m_browser, "anchorClicked", Qt::QueuedConnection,
                                  Q_ARG(QUrl, QUrl(m_run.href)));
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    // Becomes null by itself when the browser is destroyed.
    QPointer<QTextBrowser> m_browser;
    LinkRun m_run;
};

// The document object. Offsets in its text methods are QTextDocument positions, and those from a
// client go through Clamped before they reach a cursor.
class AccessibleHelpText : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit AccessibleHelpText(QTextBrowser* browser)
        : QAccessibleWidget(browser, QAccessible::Document) {}
    ~AccessibleHelpText() override { DropLinks(); }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.multiLine = true;
        state.focusable = true;
        return state;
    }

    // The widget's own children (its scroll bars), then the links.
    int childCount() const override {
        return QAccessibleWidget::childCount() + static_cast<int>(Links().size());
    }
    QAccessibleInterface* child(int index) const override {
        // Own children keep the low indexes. With two of them, index 2 is the first link; an index
        // past the last link gives null.
        const int own = QAccessibleWidget::childCount();
        if (index < own) return QAccessibleWidget::child(index);
        const std::vector<QAccessible::Id>& links = Links();
        const auto i = static_cast<std::size_t>(index - own);
        return i < links.size() ? QAccessible::accessibleInterface(links[i]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const std::vector<QAccessible::Id>& links = Links();
        for (std::size_t i = 0; i < links.size(); ++i) {
            if (QAccessible::accessibleInterface(links[i]) == child)
                return QAccessibleWidget::childCount() + static_cast<int>(i);
        }
        // Not a link, so the base class looks among the widget's own children.
        return QAccessibleWidget::indexOfChild(child);
    }

    // Text.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        const QTextCursor cursor = Browser()->textCursor();
        // A text cursor has a single selection, so any index but 0 gives an empty range at 0.
        const bool has = selectionIndex == 0 && cursor.hasSelection();
        *startOffset = has ? cursor.selectionStart() : 0;
        *endOffset = has ? cursor.selectionEnd() : 0;
    }
    int selectionCount() const override { return Browser()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override {
        // Replaces the present selection, as there can be only one.
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int) override {
        QTextCursor cursor = Browser()->textCursor();
        cursor.clearSelection();
        // textCursor() returns a copy, so the change shows only once it is set back.
        Browser()->setTextCursor(cursor);
    }
    void setSelection(int, int startOffset, int endOffset) override {
        QTextCursor cursor(Browser()->document());
        // The start becomes the anchor and the end the caret, so an end before the start selects
        // backwards.
        cursor.setPosition(Clamped(startOffset));
        cursor.setPosition(Clamped(endOffset), QTextCursor::KeepAnchor);
        Browser()->setTextCursor(cursor);
    }
    int cursorPosition() const override { return Browser()->textCursor().position(); }
    void setCursorPosition(int position) override { setSelection(0, position, position); }
    QString text(int startOffset, int endOffset) const override {
        return TextBetween(*Browser()->document(), Clamped(startOffset), Clamped(endOffset));
    }
    // Qt counts the last paragraph's separator too: an empty document has a count of 1, reported
    // here as 0. The result is also the highest valid cursor position.
    int characterCount() const override { return Browser()->document()->characterCount() - 1; }
    QRect characterRect(int offset) const override {
        const int at = Clamped(offset);
        // At the end of the text both positions are equal, which gives the caret's rectangle.
        return ScreenRect(*Browser(), at, std::min(at + 1, characterCount()));
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint inside = Browser()->viewport()->mapFromGlobal(point);
        return Browser()->cursorForPosition(inside).position();
    }
    void scrollToSubstring(int startIndex, int endIndex) override {
        // Moves the selection as well; the caret lands on endIndex, and that is the place scrolled
        // into view.
        setSelection(0, startIndex, endIndex);
        Browser()->ensureCursorVisible();
    }
    // The run's look in the names screen readers know: superscripts and
    // subscripts by their position, emphasis by weight and style.
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = offset;
        // With a first paragraph "abc" in one look, offsets 0 to 2 give the range 0 to 3, and
        // offset 3, the separator, gives 3 to 4 without attributes. An offset outside the document
        // gives an empty range.
        const QTextBlock block = Browser()->document()->findBlock(offset);
        if (!block.isValid()) return {};
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.contains(offset)) continue;
            *startOffset = fragment.position();
            *endOffset = fragment.position() + fragment.length();
            return AttributesOf(fragment.charFormat());
        }
        *endOffset = offset + 1;  // the paragraph's end
        return {};
    }

  private:
    // The constructor accepts only a QTextBrowser, so the static cast holds.
    QTextBrowser* Browser() const { return static_cast<QTextBrowser*>(widget()); }
    // With 20 characters, 25 becomes 20 and -1 becomes 0.
    int Clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }

    // Builds "name:value;" pairs in one string, such as
    // "font-weight:700;font-style:normal;text-position:super;" for a bold superscript.
    static QString AttributesOf(const QTextCharFormat& format) {
        QString out;
        const auto add = [&](const char* name, const QString& value) {
            out += QLatin1String(name) + u':' + value + u';';
        };
        const QFont font = format.font();
        add("font-family", font.family());
        // A font sized in pixels has a point size of -1, and then the size is left out.
        if (font.pointSizeF() > 0) add("font-size", QString::number(font.pointSizeF()) + "pt");
        add("font-weight", QString::number(font.bold() ? 700 : 400));
        add("font-style", font.italic() ? QStringLiteral("italic") : QStringLiteral("normal"));
        switch (format.verticalAlignment()) {
            case QTextCharFormat::AlignSuperScript:
                add("text-position", QStringLiteral("super"));
                break;
            case QTextCharFormat::AlignSubScript:
                add("text-position", QStringLiteral("sub"));
                break;
            default:
                add("text-position", QStringLiteral("baseline"));
                break;
        }
        if (format.isAnchor() && !format.anchorHref().isEmpty())
            add("text-underline-style", QStringLiteral("solid"));
        return out;
    }

    // The links of the document as it stands, made anew when it changed.
    const std::vector<QAccessible::Id>& Links() const {
        const int revision = Browser()->document()->revision();
        // The pointer is compared too, since another document may have the same revision number.
        if (revision != m_revision || Browser()->document() != m_document) {
            DropLinks();
            m_revision = revision;
            m_document = Browser()->document();
            // Registering hands each link to Qt, which gives back an id; only ids are kept here.
            for (const LinkRun& run : LinksOf(*m_document))
                m_links.push_back(
                    QAccessible::registerAccessibleInterface(new AccessibleLink(Browser(), run)));
        }
        return m_links;
    }
    void DropLinks() const {
        // Deletes the link objects too, and needs no browser, so the destructor can call it after
        // the widget has gone.
        for (QAccessible::Id id : m_links) QAccessible::deleteAccessibleInterface(id);
        m_links.clear();
    }

    // Mutable because Qt's const queries, such as childCount, fill the cache. The starting values
    // below match no document, so the first query builds it.
    mutable std::vector<QAccessible::Id> m_links;
    mutable int m_revision = -1;
    mutable const QTextDocument* m_document = nullptr;
};

QAccessibleInterface* HelpTextFactory(const QString&, QObject* object) {
    auto* browser = qobject_cast<QTextBrowser*>(object);
    // Null leaves the object to Qt's other factories. An unset property reads as false.
    return browser && browser->property(kHelpTextProperty).toBool()
               ? new AccessibleHelpText(browser)
               : nullptr;
}

}  // namespace

void MakeAccessibleHelpText(QTextBrowser* browser) {
    // The static's initialiser runs once per process, so further browsers don't install the
    // factory again.
    static const bool installed = (QAccessible::installFactory(HelpTextFactory), true);
    (void)installed;
    // Must come before the query below, which may call the factory, and the factory looks for this
    // property.
    browser->setProperty(kHelpTextProperty, true);
    // Qt's own interface, where something asked for one already, gives way.
    QAccessibleInterface* existing = QAccessible::queryAccessibleInterface(browser);
    // The query returns an interface made earlier if there is one. Deleting a foreign one clears
    // it from Qt's cache, so the next query reaches the factory; one of this class stays.
    if (existing && dynamic_cast<AccessibleHelpText*>(existing) == nullptr)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(existing));
}

}  // namespace ampliq::platform
