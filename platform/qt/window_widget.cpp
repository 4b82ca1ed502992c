// A framework window's top-level widget: Qt's events become the framework's
// messages; input is dropped while the window is disabled; activation of a
// disabled window goes on to the window running modally over it.
#include "platform/qt/window_widget.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>

#include "platform/qt/accessible_window.h"
#include "platform/qt/dispatch.h"
#include "platform/qt/test_access.h"
#include "platform/qt/window_state.h"

namespace ampliq::platform {

WindowWidget::WindowWidget(CWnd* wnd) : m_wnd(wnd) {
    InstallAccessibleWindows();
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
        case QEvent::ContextMenu:
            // The Menu key's own press opens the window menu (dialog_keys.cpp);
            // an edit control's menu must not open over it.
            return static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard;
        case QEvent::ToolTip: {
            auto* widget = qobject_cast<QWidget*>(watched);
            const QString tip =
                widget ? widget->property(kOwnToolTipProperty).toString() : QString();
            if (tip.isEmpty()) return false;
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, widget);
            return true;
        }
        case QEvent::MouseButtonRelease: {
            // Only statics with SS_NOTIFY see mouse events; they report clicks.
            const auto* mouse = static_cast<QMouseEvent*>(event);
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget == nullptr || mouse->button() != Qt::LeftButton ||
                !widget->rect().contains(mouse->position().toPoint())) {
                return false;
            }
            const WindowState& state = WindowState::Of(*m_wnd);
            for (std::size_t i = 0; i < state.controls.size(); ++i) {
                const WindowCore::Control& control = state.controls[i];
                if (state.widgets[i] == widget && (control.style & SS_NOTIFY) &&
                    control.kind != ControlKind::PushButton && control.kind != ControlKind::Edit) {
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

}  // namespace ampliq::platform
