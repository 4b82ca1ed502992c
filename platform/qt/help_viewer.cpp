/*
 * Shows the help model's HTML in a text browser with a toolbar, a find bar and a history of
 * places. ShowHelpModel calls Present first, so that the window has its size, then SetModel, then
 * ShowTopic, which scrolls in the laid-out text. Jumps from a link, the Contents button or the
 * caller go through ShowTopic, which hands the place left behind to the history; Travel moves over
 * those places and restores them with GoTo. Searches meet in FindNext and are not recorded.
 * Printing copies the topic at the top of the view into a document of its own.
 */
#include "platform/qt/help_viewer.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>

#include "platform/help/html.h"
#include "platform/qt/accessible_help_text.h"
#include "platform/qt/beside_owner.h"
#include "platform/qt/help_document.h"
#include "platform/rules/window_place.h"

namespace ampliq::platform {
namespace {

constexpr QSize kPreferredSize(kHelpWindowWidth, kHelpWindowHeight);

// The action is added to the window itself, so its shortcut works even where no visible button
// carries it, as for Find Next while the find bar is hidden.
QAction* NewAction(QWidget* window, const char* name, const QString& text,
                   const QList<QKeySequence>& keys) {
    auto* action = new QAction(text, window);
    action->setObjectName(QLatin1String(name));
    action->setShortcuts(keys);
    window->addAction(action);
    return action;
}

}  // namespace

HelpViewer::HelpViewer() {
    setObjectName(QStringLiteral("helpWindow"));
    m_browser = new QTextBrowser;
    MakeAccessibleHelpText(m_browser);
    m_browser->setDocument(new HelpDocument(m_browser));
    // The browser then only reports a clicked link and does not follow it, which leaves the jump
    // and its history to ShowTopic.
    m_browser->setOpenLinks(false);
    m_browser->setOpenExternalLinks(false);
    // A scroll bar that came and went would have the document laid out twice.
    m_browser->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Only links to a place in the document lead anywhere.
    connect(m_browser, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        // A link "#topic" has neither scheme nor path and passes with the fragment "topic";
        // "other.html#topic" has a path and is ignored.
        if (url.scheme().isEmpty() && url.path().isEmpty() && url.hasFragment()) {
            ShowTopic(url.fragment());
        }
    });

    m_findBar = new QWidget;
    auto* findLayout = new QHBoxLayout(m_findBar);
    findLayout->setContentsMargins(4, 2, 4, 2);
    auto* findLabel = new QLabel(tr("Fi&nd:"));
    m_findText = new QLineEdit;
    findLabel->setBuddy(m_findText);
    m_findStatus = new QLabel;
    findLayout->addWidget(findLabel);
    findLayout->addWidget(m_findText, 1);
    m_findBar->hide();

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_browser, 1);
    layout->addWidget(m_findBar);
    setCentralWidget(central);

    QAction* contents =
        NewAction(this, "contents", tr("&Contents"), {QKeySequence(Qt::ALT | Qt::Key_Home)});
    m_back = NewAction(this, "back", tr("&Back"), QKeySequence::keyBindings(QKeySequence::Back));
    m_forward = NewAction(this, "forward", tr("&Forward"),
                          QKeySequence::keyBindings(QKeySequence::Forward));
    QAction* find =
        NewAction(this, "find", tr("&Find"), QKeySequence::keyBindings(QKeySequence::Find));
    QAction* print =
        NewAction(this, "print", tr("&Print"), QKeySequence::keyBindings(QKeySequence::Print));
    QAction* next = NewAction(this, "findNext", tr("Find &Next"),
                              QKeySequence::keyBindings(QKeySequence::FindNext));
    QAction* previous = NewAction(this, "findPrevious", tr("Find &Previous"),
                                  QKeySequence::keyBindings(QKeySequence::FindPrevious));
    QAction* close = NewAction(this, "close", tr("Close"),
                               {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::ALT | Qt::Key_F4)});
    // The text's start and end, which a read-only text leaves to its reader.
    for (const auto& [name, key, end] :
         {std::tuple{"textStart", Qt::Key_Home, false}, std::tuple{"textEnd", Qt::Key_End, true}}) {
        auto* action = new QAction(m_browser);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(QKeySequence(Qt::CTRL | key));
        // Only while the text itself has the focus, so that Ctrl+Home and Ctrl+End in the find
        // field still move that field's own caret.
        action->setShortcutContext(Qt::WidgetShortcut);
        m_browser->addAction(action);
        // The caret goes along, or the next Tab would go on from the link
        // the reader left behind.
        connect(action, &QAction::triggered, this, [this, end = end] {
            m_browser->moveCursor(end ? QTextCursor::End : QTextCursor::Start);
            QScrollBar* bar = m_browser->verticalScrollBar();
            bar->setValue(end ? bar->maximum() : bar->minimum());
        });
    }
    // Each tip says more than the button's name, which a screen reader
    // would otherwise read twice (Qt takes the tip as the description).
    const auto tip = [](QAction* action, const QString& text) {
        // The shortcut must be set by now: Contents, with Alt+Home, gets its tip followed by "
        // (Alt+Home)". An action without a shortcut gets the bare text.
        const QKeySequence key = action->shortcut();
        action->setToolTip(key.isEmpty()
                               ? text
                               : text + QStringLiteral(" (") +
                                     key.toString(QKeySequence::NativeText) + QStringLiteral(")"));
    };
    tip(contents, tr("Go to the contents at the top of the help"));
    tip(m_back, tr("Go back to where you were"));
    tip(m_forward, tr("Go forward again"));
    tip(find, tr("Find a word in the help"));
    tip(print, tr("Print the topic in view"));
    tip(previous, tr("Find the match before"));
    tip(next, tr("Find the next match"));
    m_browser->setAccessibleName(tr("Help text"));
    connect(contents, &QAction::triggered, this, [this] { ShowTopic({}); });
    connect(m_back, &QAction::triggered, this, &HelpViewer::Back);
    connect(m_forward, &QAction::triggered, this, &HelpViewer::Forward);
    connect(find, &QAction::triggered, this, &HelpViewer::OpenFind);
    connect(print, &QAction::triggered, this, &HelpViewer::Print);
    connect(next, &QAction::triggered, this, [this] { FindNext(false); });
    connect(previous, &QAction::triggered, this, [this] { FindNext(true); });
    connect(close, &QAction::triggered, this, &HelpViewer::OnEscape);

    QToolBar* bar = addToolBar(tr("Navigation"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Otherwise the main window's context menu would offer to hide the toolbar.
    bar->toggleViewAction()->setEnabled(false);
    for (QAction* action : {contents, m_back, m_forward}) bar->addAction(action);
    bar->addSeparator();
    for (QAction* action : {find, print}) bar->addAction(action);
    // Reachable by Tab, as the buttons of a dialog are.
    for (QAction* action : {contents, m_back, m_forward, find, print})
        bar->widgetForAction(action)->setFocusPolicy(Qt::TabFocus);

    auto* previousButton = new QToolButton;
    previousButton->setDefaultAction(previous);
    // Set after setDefaultAction, which gives the button the action's own, longer text.
    previousButton->setText(tr("Previous"));
    auto* nextButton = new QToolButton;
    nextButton->setDefaultAction(next);
    nextButton->setText(tr("Next"));
    findLayout->addWidget(previousButton);
    findLayout->addWidget(nextButton);
    findLayout->addWidget(m_findStatus);
    // Enter searches forward and Shift+Enter backward.
    connect(m_findText, &QLineEdit::returnPressed, this,
            [this] { FindNext(QApplication::keyboardModifiers().testFlag(Qt::ShiftModifier)); });
    // Typing refines the match in place.
    connect(m_findText, &QLineEdit::textEdited, this, [this] { FindNext(false, true); });

    resize(kPreferredSize);
    UpdateActions();
}

// The same HTML again changes nothing, so the reader keeps the place, the marked match and the
// history. New HTML drops the marks and the history, since their positions belong to the old text.
void HelpViewer::SetModel(const HelpModel& model) {
    const QString html = QString::fromStdString(HelpHtml(model));
    if (html == m_html) return;
    m_html = html;
    auto* document = static_cast<HelpDocument*>(m_browser->document());
    // Pictures of the document before must not stay under their names.
    document->clear();
    // Before setHtml, because the new text asks loadResource for its pictures by name.
    document->SetPictures(model);
    m_browser->setHtml(html);
    m_browser->setExtraSelections({});
    m_history.Clear();
    UpdateActions();
}

// Only a window that is not visible is placed: one already open stays where the reader put it. A
// minimized window still counts as visible to Qt and is restored instead.
void HelpViewer::Present(QWidget* owner) {
    setWindowIcon(owner != nullptr ? owner->windowIcon() : QApplication::windowIcon());
    if (!isVisible()) PlaceHelpWindow(this, kPreferredSize, owner);
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
}

// An empty topic means the top of the help. The history is also told whether the view moved: an
// unknown anchor, or a topic already in place, leaves the scroll value as it was.
void HelpViewer::ShowTopic(const QString& topic) {
    const Place before = Here();
    if (topic.isEmpty()) {
        m_browser->verticalScrollBar()->setValue(0);
    } else {
        m_browser->scrollToAnchor(topic);
    }
    m_history.Went(before, Here().scroll != before.scroll);
    UpdateActions();
}

// The scroll value is exact but holds only for the width it was taken at; the text position still
// finds the passage after the lines have wrapped anew.
HelpViewer::Place HelpViewer::Here() const {
    return {TopPosition(), m_browser->verticalScrollBar()->value(), m_browser->viewport()->width()};
}

// A place saved at scroll 1200 in a view 700 wide returns to 1200 while the view is still 700
// wide. At 500 the lines break elsewhere and 1200 would show another passage, so the text position
// decides.
void HelpViewer::GoTo(const Place& place) {
    if (place.width == m_browser->viewport()->width()) {
        m_browser->verticalScrollBar()->setValue(place.scroll);
    } else {
        GoTo(place.position);
    }
}

// The point is in viewport coordinates, so this is the text position at the top left of what is in
// view.
int HelpViewer::TopPosition() const {
    return m_browser->cursorForPosition(QPoint(0, 0)).position();
}

void HelpViewer::GoTo(int position) {
    QTextDocument* document = m_browser->document();
    const QTextBlock block = document->findBlock(position);
    qreal y = document->documentLayout()->blockBoundingRect(block).top();
    if (const QTextLayout* layout = block.layout(); layout != nullptr && layout->lineCount() > 0) {
        y += layout->lineForTextPosition(position - block.position()).y();
    }
    m_browser->verticalScrollBar()->setValue(qRound(y));
}

void HelpViewer::Back() {
    Travel(true);
}

void HelpViewer::Forward() {
    Travel(false);
}

// The present place is handed to the history for the journey the other way. Without an answer the
// view stays put.
void HelpViewer::Travel(bool back) {
    const auto place = back ? m_history.Back(Here()) : m_history.Forward(Here());
    if (place) GoTo(*place);
    UpdateActions();
}

void HelpViewer::UpdateActions() {
    m_back->setEnabled(m_history.CanGoBack());
    m_forward->setEnabled(m_history.CanGoForward());
}

void HelpViewer::OpenFind() {
    m_findBar->show();
    m_findText->setFocus(Qt::ShortcutFocusReason);
    // Typing then replaces the last search text.
    m_findText->selectAll();
}

// The match stays selected in the browser, so a later Find Next goes on from it.
void HelpViewer::CloseFind() {
    m_findBar->hide();
    m_findStatus->clear();
    m_browser->setExtraSelections({});
    m_browser->setFocus(Qt::OtherFocusReason);
}

// Returns whether a match was found. With no text to look for, as when Find Next comes before any
// search, it opens the find bar instead. With refine the search may match again at the start of
// the present match.
bool HelpViewer::FindNext(bool backward, bool refine) {
    const QString text = m_findText->text();
    if (text.isEmpty()) {
        if (m_findBar->isHidden()) OpenFind();
        return false;
    }
    QTextDocument* document = m_browser->document();
    const QTextDocument::FindFlags flags =
        backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    // From the match or the place in view, whichever the reader looks at.
    QTextCursor from = m_browser->textCursor();
    // A caret scrolled out of view no longer marks where the reader is, so the search starts at
    // the top of the view.
    if (!m_browser->viewport()->rect().intersects(m_browser->cursorRect(from))) {
        from.setPosition(TopPosition());
    } else if (refine) {
        // With "he" matched at 10 to 12, typing "l" must search from 10 to find "hel" there; a
        // forward search would otherwise start at the selection's end, 12.
        from.setPosition(from.selectionStart());
    }
    QTextCursor found = document->find(text, from, flags);
    if (found.isNull()) {
        // Round the end of the document to its other end.
        QTextCursor end(document);
        // A new cursor stands at the document's start, which already suits a forward search.
        if (backward) end.movePosition(QTextCursor::End);
        found = document->find(text, end, flags);
    }
    if (found.isNull()) {
        m_findStatus->setText(tr("Not found"));
        m_browser->setExtraSelections({});
        // Nothing stays marked that is not a match of this text.
        QTextCursor none = m_browser->textCursor();
        none.clearSelection();
        m_browser->setTextCursor(none);
        return false;
    }
    m_findStatus->clear();
    // The match becomes the text cursor, which is where the next search starts from.
    m_browser->setTextCursor(found);
    m_browser->ensureCursorVisible();
    // Marked in a colour of its own: the selection fades while the focus
    // is in the find bar.
    QTextEdit::ExtraSelection mark;
    mark.cursor = found;
    mark.format.setBackground(QColor(255, 220, 0));
    mark.format.setForeground(Qt::black);
    m_browser->setExtraSelections({mark});
    return true;
}

// The topic runs from the nearest heading at or above the top of the view to the next heading of
// the same or a higher rank: under a level 2 heading, level 3 sections are included and the next
// level 1 or 2 ends it. Above the first heading the level is 0, and the topic is the text from the
// document's start up to that heading.
std::unique_ptr<QTextDocument> HelpViewer::TopicDocument() const {
    const QTextDocument* document = m_browser->document();
    QTextBlock start = document->findBlock(TopPosition());
    while (start.isValid() && start.blockFormat().headingLevel() == 0) start = start.previous();
    const int level = start.isValid() ? start.blockFormat().headingLevel() : 0;
    QTextBlock end = start.isValid() ? start.next() : document->begin();
    for (; end.isValid(); end = end.next()) {
        const int heading = end.blockFormat().headingLevel();
        if (heading > 0 && (level == 0 || heading <= level)) break;
    }
    // The cast only serves to make a cursor; the document is read, not changed.
    QTextCursor cursor(const_cast<QTextDocument*>(document));
    cursor.setPosition(start.isValid() ? start.position() : 0);
    // One less than the next heading's position leaves out the break before it: with that heading
    // at 900 the selection ends at 899. At the document's end, the last valid cursor position is
    // one less than the character count.
    cursor.setPosition(end.isValid() ? end.position() - 1 : document->characterCount() - 1,
                       QTextCursor::KeepAnchor);
    auto topic = std::make_unique<HelpDocument>();
    topic->setDefaultFont(document->defaultFont());
    // All the pictures are taken over, since their names come from their index in the list;
    // leaving some out would shift the rest.
    topic->SetPictures(*static_cast<const HelpDocument*>(document));
    QTextCursor(topic.get()).insertFragment(QTextDocumentFragment(cursor));
    return topic;
}

// The temporary document lives until the end of the statement, and so through the whole of print.
void HelpViewer::PrintTopic(QPrinter* printer) const {
    TopicDocument()->print(printer);
}

void HelpViewer::Print() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(tr("Print Topic"));
    if (dialog.exec() == QDialog::Accepted) PrintTopic(&printer);
}

// Escape first leaves the find bar, then closes the window.
void HelpViewer::OnEscape() {
    // With the focus in the text, Escape closes the window even while the find bar is open.
    if (m_findBar->isVisible() && m_findBar->isAncestorOf(QApplication::focusWidget())) {
        CloseFind();
    } else {
        close();
    }
}

// A reference, so that ShowHelpModel can store a new viewer here. The QPointer turns null when
// CloseHelpWindow deletes the viewer, and the next call makes another.
QPointer<HelpViewer>& TheHelpViewer() {
    static QPointer<HelpViewer> viewer;
    return viewer;
}

QWidget* HelpWindow() {
    return TheHelpViewer();
}

}  // namespace ampliq::platform
