// Inside the framework: what a CWnd keeps on the Qt side, the widget that
// stands for its window, and the conversions between the framework's
// single-byte texts and Qt's strings. Private to platform/.
#pragma once

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog.h"
#include "platform/wnd.h"
#include "res/resource_types.h"

class QEventLoop;
class QPainter;

namespace ampliq::platform {

struct IconHandle {
    QImage large;               // SM_CXICON x SM_CYICON, or the nearest size the resource has
    QImage small;               // SM_CXSMICON x SM_CYSMICON, or the nearest
    std::vector<QImage> sizes;  // every size the resource has, for the window's icon
};

struct DeviceContext {
    QPainter* painter = nullptr;
    QWidget* widget = nullptr;
};

class WindowWidget;

struct WindowState {
    struct Control {
        res::ControlKind kind;
        int id;
        std::uint32_t style;
        QPointer<QWidget> widget;
    };

    CWnd* wnd = nullptr;
    QPointer<WindowWidget> widget;
    CWnd* owner = nullptr;
    std::vector<Control> controls;  // template order
    UINT defaultId = IDOK;
    CMenu systemMenu;
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
    bool painting = false;
    DeviceContext paintContext;
    // EnableWindow(FALSE): the window takes no input but looks the same, so
    // the Qt widget itself stays enabled.
    bool disabled = false;
    // The dialog or message box running modally over this window.
    QPointer<QWidget> modalPopup;
    // Modal run.
    QEventLoop* modalLoop = nullptr;
    bool endRequested = false;
    int modalResult = -1;

    static WindowState& Of(CWnd& wnd) { return *wnd.m_state; }
    static const WindowState& Of(const CWnd& wnd) { return *wnd.m_state; }

    const Control* FindControl(int id) const;
    int IndexOfFocus() const;  // control holding the focus, or -1
};

// The top-level widget of a framework window: turns Qt's events into the
// framework's messages and runs the dialog manager on key presses.
class WindowWidget : public QWidget {
  public:
    explicit WindowWidget(CWnd* wnd);
    CWnd* Wnd() const { return m_wnd; }
    void Detach() { m_wnd = nullptr; }

    // The framework's own move of the window from the keyboard, for where no
    // window manager moves it.
    void StartKeyboardMove();

    // The dialog manager's moves; true when the focus moved.
    bool FocusTabStop(bool next);
    bool FocusFirstTabStop();
    // Arrow keys: the next or previous visible, enabled control of the
    // focused control's WS_GROUP group, wrapping inside it.
    bool FocusGroupItem(bool next);
    // Gives the default-button look to the focused push button, else to the
    // button of the default command.
    void UpdateDefaultLook();
    void ShowSystemMenu(const QPoint& globalPos);

    // Handlers running on behalf of this widget's events: while there are
    // any, the widget must not be deleted at once.
    int busy = 0;

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool focusNextPrevChild(bool next) override;

  private:
    // Input that a disabled window drops.
    bool DropsInput(const QEvent* event) const;
    bool HandleDialogKey(QKeyEvent* event);
    void SendCommand(int id);
    CWnd* m_wnd;
};

// Where the activation of a disabled window goes: the innermost enabled
// window running modally over it; null when there is none.
QWidget* EnabledModalPopup(const CWnd& wnd);

// A control's text as GetDlgItemText sees it, and its replacement.
QString ControlText(const WindowState::Control& control);
void SetControlText(const WindowState::Control& control, const QString& text);

// Sends a message that comes from the system (a user's action): an exception
// that escapes a handler is shown in a message box, never passed on to Qt.
LRESULT DispatchFromSystem(CWnd& wnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// ISO 8859-1 texts of the interface; outside characters become "?".
QString FromLatin1(const char* text);
std::string ToLatin1(const QString& text);
// Resource texts are UTF-8.
QString FromResource(std::string_view text);

// The application's name as message box captions use it.
QString ApplicationName();

// Bitmap resource nIDResource decoded; null when missing.
QImage LoadBitmapImage(UINT nIDResource);

// The framework's built-in texts, unless the resources override them.
QString FrameworkString(UINT id);

// Creates the window of a dialog from its template; false when it cannot.
bool CreateDialogWindow(CDialog& dialog, const res::DialogTemplate& tmpl, CWnd* owner);

int ShowMessageBox(QWidget* owner, const QString& text, const QString& caption, UINT type);

}  // namespace ampliq::platform
