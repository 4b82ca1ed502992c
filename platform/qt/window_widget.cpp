// The dialog manager and the system menu: key presses, clicks, painting and
// closing of a framework window become the framework's messages.
#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include "platform/qt/bridge.h"
#include "platform/qt/dialog_button.h"
#include "platform/qt/dispatch.h"
#include "platform/qt/text.h"
#include "platform/qt/window_state.h"
#include "platform/win_app.h"

namespace ampliq::platform {
namespace {

QPointer<QMenu>& SystemMenuPopup() {
    static QPointer<QMenu> menu;
    return menu;
}

// A framework window is a dialog to a screen reader, named by its caption;
// as a plain widget it would be announced as a filler. While a modal popup
// runs it is unavailable, as the framework disables it without Qt knowing.
class AccessibleWindow : public QAccessibleWidget {
  public:
    explicit AccessibleWindow(WindowWidget* window)
        : QAccessibleWidget(window, QAccessible::Dialog) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        const CWnd* wnd = static_cast<const WindowWidget*>(widget())->Wnd();
        if (wnd && !wnd->IsWindowEnabled()) state.disabled = true;
        return state;
    }
};

QAccessibleInterface* AccessibleWindowFactory(const QString&, QObject* object) {
    auto* window = dynamic_cast<WindowWidget*>(object);
    return window ? new AccessibleWindow(window) : nullptr;
}

bool IsVisibleAndEnabled(const WindowState::Control& control, const QWidget* window) {
    return control.widget && control.widget->isVisibleTo(window) &&
           control.widget->isEnabledTo(window);
}

}  // namespace

WindowWidget::WindowWidget(CWnd* wnd) : m_wnd(wnd) {
    static const bool factoryInstalled =
        (QAccessible::installFactory(AccessibleWindowFactory), true);
    (void)factoryInstalled;
}

bool WindowWidget::FocusTabStop(bool next) {
    if (m_wnd == nullptr) return false;
    const WindowState& state = WindowState::Of(*m_wnd);
    const int count = static_cast<int>(state.controls.size());
    const int current = state.IndexOfFocus();
    for (int step = 1; step <= count; ++step) {
        int index;
        if (current < 0) {
            index = next ? step - 1 : count - step;
        } else {
            index = ((current + (next ? step : -step)) % count + count) % count;
        }
        const WindowState::Control& control = state.controls[static_cast<std::size_t>(index)];
        QWidget* widget = control.widget;
        if ((control.style & res::WS_TABSTOP) && IsVisibleAndEnabled(control, this)) {
            widget->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            UpdateDefaultLook();
            return true;
        }
    }
    return false;
}

bool WindowWidget::FocusFirstTabStop() {
    if (QWidget* focus = focusWidget()) focus->clearFocus();
    return FocusTabStop(true);
}

bool WindowWidget::FocusGroupItem(bool next) {
    if (m_wnd == nullptr) return false;
    const WindowState& state = WindowState::Of(*m_wnd);
    const int current = state.IndexOfFocus();
    if (current < 0) return false;
    // The group runs from the last WS_GROUP control at or before the focus
    // (or the first control) up to the next WS_GROUP control.
    const auto startsGroup = [&](int i) {
        return (state.controls[static_cast<std::size_t>(i)].style & res::WS_GROUP) != 0;
    };
    int first = current;
    while (first > 0 && !startsGroup(first)) --first;
    int end = current + 1;
    const int count = static_cast<int>(state.controls.size());
    while (end < count && !startsGroup(end)) ++end;
    const int size = end - first;
    for (int step = 1; step < size; ++step) {
        const int offset = ((current - first + (next ? step : -step)) % size + size) % size;
        const WindowState::Control& control =
            state.controls[static_cast<std::size_t>(first + offset)];
        // Statics too: the focus may rest on a label.
        if (IsVisibleAndEnabled(control, this)) {
            control.widget->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            UpdateDefaultLook();
            return true;
        }
    }
    return false;
}

void WindowWidget::UpdateDefaultLook() {
    if (m_wnd == nullptr) return;
    const WindowState& state = WindowState::Of(*m_wnd);
    // The focused push button is the one Enter presses; elsewhere it is the
    // button of the dialog's default command.
    const int focus = state.IndexOfFocus();
    const WindowState::Control* chosen = nullptr;
    if (focus >= 0 &&
        state.controls[static_cast<std::size_t>(focus)].kind == res::ControlKind::PushButton) {
        chosen = &state.controls[static_cast<std::size_t>(focus)];
    } else {
        chosen = state.FindControl(static_cast<int>(state.defaultId));
    }
    for (const WindowState::Control& control : state.controls) {
        if (control.kind != res::ControlKind::PushButton || !control.widget) continue;
        static_cast<DialogButton*>(control.widget.data())->SetDefaultLook(&control == chosen);
    }
}

void WindowWidget::ShowSystemMenu(const QPoint& globalPos) {
    if (m_wnd == nullptr || SystemMenuPopup()) return;
    CMenu* items = m_wnd->GetSystemMenu(FALSE);
    if (items == nullptr) return;
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const CMenu::Item& item : items->Items()) {
        if (item.flags & MF_SEPARATOR) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(FromLatin1(item.text.c_str()));
        const UINT id = item.id;
        connect(action, &QAction::triggered, this, [this, id] {
            // After the menu has closed, as the choice of a menu arrives.
            QMetaObject::invokeMethod(
                this,
                [this, id] {
                    if (m_wnd) DispatchFromSystem(*m_wnd, WM_SYSCOMMAND, id);
                },
                Qt::QueuedConnection);
        });
    }
    // The window stays the active one once the menu has gone.
    connect(menu, &QMenu::aboutToHide, this, [this] {
        if (isVisible() && m_wnd && m_wnd->IsWindowEnabled()) activateWindow();
    });
    SystemMenuPopup() = menu;
    menu->popup(globalPos);
}

void WindowWidget::SendCommand(int id) {
    const QWidget* control = DialogItemOf(*m_wnd, id);
    // A disabled button's command cannot be given from the keyboard either.
    if (control && !control->isEnabled()) return;
    DispatchFromSystem(*m_wnd, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                       reinterpret_cast<LPARAM>(control));
}

bool WindowWidget::HandleDialogKey(QKeyEvent* event) {
    if (m_wnd == nullptr) return false;
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() &
        (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const int key = event->key();

    if (key == Qt::Key_F1) {
        // Only a plain F1 asks for help; with a modifier nothing happens.
        if (modifiers == Qt::NoModifier) {
            CWnd* main = AfxGetMainWnd();
            CWnd* target = main && main->IsWindow() ? main : m_wnd;
            DispatchFromSystem(*target, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(ID_HELP), 0));
        }
        return true;
    }
    if (modifiers == Qt::AltModifier && key == Qt::Key_Space) {
        ShowSystemMenu(mapToGlobal(QPoint(0, 0)));
        return true;
    }
    if (modifiers == Qt::AltModifier && key == Qt::Key_F4) {
        DispatchFromSystem(*m_wnd, WM_SYSCOMMAND, SC_CLOSE);
        return true;
    }
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;

    switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Left:
        case Qt::Key_Down:
        case Qt::Key_Right: {
            // An edit keeps the arrow keys for its caret.
            const WindowState& state = WindowState::Of(*m_wnd);
            const int focus = state.IndexOfFocus();
            if (modifiers != Qt::NoModifier ||
                (focus >= 0 &&
                 state.controls[static_cast<std::size_t>(focus)].kind == res::ControlKind::Edit)) {
                return false;
            }
            FocusGroupItem(key == Qt::Key_Down || key == Qt::Key_Right);
            return true;
        }
        case Qt::Key_Tab:
            FocusTabStop(!(modifiers & Qt::ShiftModifier));
            return true;
        case Qt::Key_Backtab:
            FocusTabStop(false);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            const WindowState& state = WindowState::Of(*m_wnd);
            const int focus = state.IndexOfFocus();
            if (focus >= 0 && state.controls[static_cast<std::size_t>(focus)].kind ==
                                  res::ControlKind::PushButton) {
                static_cast<QAbstractButton*>(
                    state.controls[static_cast<std::size_t>(focus)].widget.data())
                    ->click();
            } else {
                SendCommand(static_cast<int>(state.defaultId));
            }
            return true;
        }
        case Qt::Key_Escape:
            SendCommand(IDCANCEL);
            return true;
        default:
            return false;
    }
}

bool WindowWidget::DropsInput(const QEvent* event) const {
    if (m_wnd == nullptr || !WindowState::Of(*m_wnd).disabled) return false;
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::HoverEnter:
        case QEvent::HoverMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return true;
        default:
            return false;
    }
}

bool WindowWidget::event(QEvent* event) {
    if (DropsInput(event)) return true;
    if (event->type() == QEvent::WindowActivate && m_wnd && !m_wnd->IsWindowEnabled()) {
        // A click on a disabled window brings up the window that runs
        // modally over it, which keeps the keyboard.
        if (QWidget* popup = EnabledModalPopup(*m_wnd)) {
            popup->raise();
            popup->activateWindow();
        }
    }
    return QWidget::event(event);
}

bool WindowWidget::eventFilter(QObject* watched, QEvent* event) {
    if (m_wnd == nullptr) return false;
    if (DropsInput(event)) return true;
    switch (event->type()) {
        case QEvent::KeyPress:
            return HandleDialogKey(static_cast<QKeyEvent*>(event));
        case QEvent::FocusIn:
            UpdateDefaultLook();
            return false;
        case QEvent::MouseButtonRelease: {
            // Only statics with SS_NOTIFY see mouse events; they report clicks.
            const auto* mouse = static_cast<QMouseEvent*>(event);
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget == nullptr || mouse->button() != Qt::LeftButton ||
                !widget->rect().contains(mouse->position().toPoint())) {
                return false;
            }
            for (const WindowState::Control& control : WindowState::Of(*m_wnd).controls) {
                if (control.widget == widget && (control.style & res::SS_NOTIFY) &&
                    control.kind != res::ControlKind::PushButton &&
                    control.kind != res::ControlKind::Edit) {
                    DispatchFromSystem(*m_wnd, WM_COMMAND,
                                       MAKEWPARAM(static_cast<WORD>(control.id), STN_CLICKED),
                                       reinterpret_cast<LPARAM>(widget));
                }
            }
            return false;
        }
        default:
            return false;
    }
}

void WindowWidget::keyPressEvent(QKeyEvent* event) {
    if (!HandleDialogKey(event)) QWidget::keyPressEvent(event);
}

void WindowWidget::showEvent(QShowEvent* event) {
    // The focus may have been placed while the window was hidden, unannounced.
    UpdateDefaultLook();
    QWidget::showEvent(event);
}

void WindowWidget::paintEvent(QPaintEvent*) {
    if (m_wnd == nullptr) return;
    WindowState& state = WindowState::Of(*m_wnd);
    state.painting = true;
    DispatchFromSystem(*m_wnd, WM_PAINT);
    state.painting = false;
}

void WindowWidget::closeEvent(QCloseEvent* event) {
    // The caption's close button (and the window manager's Alt+F4) is a
    // system command like Close on the system menu; a disabled window drops
    // it, or it would end the window once the modal popup has gone.
    event->ignore();
    if (m_wnd && m_wnd->IsWindowEnabled()) DispatchFromSystem(*m_wnd, WM_SYSCOMMAND, SC_CLOSE);
}

void WindowWidget::contextMenuEvent(QContextMenuEvent* event) {
    if (m_wnd && event->reason() == QContextMenuEvent::Mouse && childAt(event->pos()) == nullptr) {
        ShowSystemMenu(event->globalPos());
        return;
    }
    event->ignore();
}

bool WindowWidget::focusNextPrevChild(bool next) {
    if (m_wnd == nullptr) return QWidget::focusNextPrevChild(next);
    return FocusTabStop(next);
}

namespace {

// Arrow keys move the window by this much: steps the eye can follow, few
// enough to cross a screen.
constexpr int kKeyboardMoveStep = 8;

// The keyboard move: it takes every key and click of the application until
// Enter or a click keeps the window where it is, or Escape puts it back.
class KeyboardMove : public QObject {
  public:
    explicit KeyboardMove(QWidget* window)
        : QObject(window), m_window(window), m_origin(window->pos()) {
        qApp->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
                OnKey(static_cast<QKeyEvent*>(event)->key());
                return true;
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
                return true;
            case QEvent::MouseButtonPress:
                End();
                return true;
            default:
                return false;
        }
    }

  private:
    void OnKey(int key) {
        const QPoint steps[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        const int arrows[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
        for (int i = 0; i < 4; ++i) {
            if (key == arrows[i] && m_window)
                m_window->move(m_window->pos() + steps[i] * kKeyboardMoveStep);
        }
        if (key == Qt::Key_Escape && m_window) m_window->move(m_origin);
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) End();
    }
    void End() {
        qApp->removeEventFilter(this);
        deleteLater();
    }

    QPointer<QWidget> m_window;
    QPoint m_origin;
};

QPointer<KeyboardMove>& RunningKeyboardMove() {
    static QPointer<KeyboardMove> move;
    return move;
}

}  // namespace

void WindowWidget::StartKeyboardMove() {
    if (!RunningKeyboardMove()) RunningKeyboardMove() = new KeyboardMove(this);
}

QWidget* EnabledModalPopup(const CWnd& wnd) {
    QWidget* popup = WindowState::Of(wnd).modalPopup;
    // A popup that runs a modal window of its own passes the activation on.
    while (const CWnd* popupWnd = WindowOf(popup)) {
        if (popupWnd->IsWindowEnabled()) break;
        QWidget* inner = WindowState::Of(*popupWnd).modalPopup;
        if (inner == nullptr) break;
        popup = inner;
    }
    return popup;
}

void DeleteWindowWidget(WindowWidget* widget) {
    if (widget->busy > 0) {
        widget->hide();
        widget->deleteLater();
    } else {
        delete widget;
    }
}

QWidget* OpenSystemMenu() {
    QMenu* menu = SystemMenuPopup();
    return menu && menu->isVisible() ? menu : nullptr;
}

}  // namespace ampliq::platform
