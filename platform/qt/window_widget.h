// The top-level widget of a framework window on Qt: it turns Qt's events into
// the framework's messages and hands keys to the dialog manager.
// Private to platform/.
#pragma once

#include <QWidget>

#include "platform/wnd.h"

namespace ampliq::platform {

class WindowWidget : public QWidget {
  public:
    explicit WindowWidget(CWnd* wnd);
    CWnd* Wnd() const { return m_wnd; }
    void Detach() { m_wnd = nullptr; }

    // The dialog manager's moves, carried out (dialog_keys.cpp); true when
    // the focus moved.
    bool FocusTabStop(bool next);
    bool FocusFirstTabStop();
    // Gives the default-button look to the button the dialog manager names.
    void UpdateDefaultLook();

    // The system menu at a place on the screen (system_menu.cpp).
    void ShowSystemMenu(const QPoint& globalPos);
    // The framework's own move of the window from the keyboard, for where no
    // window manager moves it (keyboard_move.cpp).
    void StartKeyboardMove();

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
    // True when the dialog manager took the key (dialog_keys.cpp).
    bool HandleDialogKey(QKeyEvent* event);
    bool FocusItem(int index, bool forward);
    CWnd* m_wnd;
};

// The tooltip a control's window shows itself, kept out of the control's
// accessible description.
inline constexpr const char* kOwnToolTipProperty = "ampliqOwnToolTip";

// Where the activation of a disabled window goes: the innermost enabled
// window running modally over it; null when there is none.
QWidget* EnabledModalPopup(const CWnd& wnd);

// Deletes the widget of a window that is gone: at once, or after the
// handlers still running on its behalf (a window destroyed from its own
// handler) have returned.
void DeleteWindowWidget(WindowWidget* widget);

}  // namespace ampliq::platform
