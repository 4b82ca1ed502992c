// The help window: a help file's document with Contents, Back, Forward, Find
// and Print, placed beside the program's main window. Qt-facing, for the help
// engine (help.cpp) and its tests.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <memory>

#include "platform/help/history.h"
#include "platform/help/model.h"

class QAction;
class QLabel;
class QLineEdit;
class QPrinter;
class QTextBrowser;
class QTextDocument;
class QWidget;

namespace ampliq::platform {

class HelpViewer : public QMainWindow {
  public:
    HelpViewer();

    // Shows the help model; keeps the history when it is the document
    // already shown.
    void SetModel(const HelpModel& model);
    // Brings the window to the front beside `owner` (null: none), with the
    // owner's icon; placed anew only when it was not shown.
    void Present(QWidget* owner);
    // Goes to the anchor `topic`, or to the top for "", as a step that Back
    // can undo.
    void ShowTopic(const QString& topic);

    QTextBrowser* Browser() const { return m_browser; }
    // The topic at the top of the view: from its heading to the next heading
    // of the same or a higher level.
    std::unique_ptr<QTextDocument> TopicDocument() const;
    void PrintTopic(QPrinter* printer) const;

    // Moves the match of the find bar's text after (or before) the current
    // one into view and marks it; false when there is none. `refine`: from
    // the start of the current match, as typing in the find bar does.
    bool FindNext(bool backward, bool refine = false);

  private:
    // Where the reader was: the text at the top of the view, and the exact
    // scroll offset while the text is laid out at the same width.
    struct Place {
        int position;
        int scroll;
        int width;
    };
    Place Here() const;
    void GoTo(const Place& place);
    void GoTo(int position);
    int TopPosition() const;
    void Back();
    void Forward();
    void Travel(bool back);
    void OpenFind();
    void CloseFind();
    void Print();
    void OnEscape();
    void UpdateActions();

    QTextBrowser* m_browser;
    QWidget* m_findBar;
    QLineEdit* m_findText;
    QLabel* m_findStatus;
    QAction* m_back;
    QAction* m_forward;
    QString m_html;
    HelpHistory<Place> m_history;
};

// The one help window of the program; null while there is none.
QPointer<HelpViewer>& TheHelpViewer();
// The same for tests, as a plain widget.
QWidget* HelpWindow();

}  // namespace ampliq::platform
