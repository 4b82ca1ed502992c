// The dialog manager at work in a Qt window: the dialog's picture read from
// its widgets, Qt's keys read as the dialog manager's, and its answers
// carried out on the widgets.
#include <QAbstractButton>
#include <QKeyEvent>

#include "platform/common/for_backends.h"
#include "platform/qt/dialog_button.h"
#include "platform/qt/dialog_template.h"
#include "platform/qt/dispatch.h"
#include "platform/qt/text.h"
#include "platform/qt/window_state.h"
#include "platform/qt/window_widget.h"
#include "platform/rules/dialog_manager.h"

namespace ampliq::platform {
namespace {

// Items keep the order of state.controls, so an index into the picture is also an index into
// state.controls and state.widgets; FocusItem and HandleDialogKey rely on that. Visibility is
// asked relative to the window: a control counts as visible while the dialog itself is not shown
// yet, as when CreateDialogWindow sets the first focus. A control whose widget is gone counts as
// neither visible nor enabled.
std::vector<DialogItem> PictureOf(const WindowState& state, const QWidget* window) {
    std::vector<DialogItem> items;
    items.reserve(state.controls.size());
    for (std::size_t i = 0; i < state.controls.size(); ++i) {
        const WindowCore::Control& control = state.controls[i];
        const QWidget* widget = state.widgets[i];
        items.push_back({control.kind, control.id, control.style,
                         widget && widget->isVisibleTo(window),
                         widget && widget->isEnabledTo(window), ControlText(state, i)});
    }
    return items;
}

struct KeyName {
    int qtKey;
    DialogKey key;
};
// Tab and Backtab give the same DialogKey, as do the two Enter keys; StrokeOf keeps the direction
// of a Backtab in the shift flag.
constexpr KeyName kKeys[] = {
    {Qt::Key_Tab, DialogKey::Tab},       {Qt::Key_Backtab, DialogKey::Tab},
    {Qt::Key_Up, DialogKey::Up},         {Qt::Key_Down, DialogKey::Down},
    {Qt::Key_Left, DialogKey::Left},     {Qt::Key_Right, DialogKey::Right},
    {Qt::Key_Return, DialogKey::Enter},  {Qt::Key_Enter, DialogKey::Enter},
    {Qt::Key_Escape, DialogKey::Escape}, {Qt::Key_Space, DialogKey::Space},
    {Qt::Key_F1, DialogKey::F1},         {Qt::Key_F4, DialogKey::F4},
};

// Alt+N becomes the character 'a' + 13 = 'n' with the Alt flag set; Shift does not change the
// letter's case. A key that is not in kKeys stays DialogKey::Other.
KeyStroke StrokeOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const int key = event.key();
    KeyStroke stroke{DialogKey::Other,
                     // X11 reports Shift+Tab as Backtab.
                     (modifiers & Qt::ShiftModifier) != 0 || key == Qt::Key_Backtab,
                     (modifiers & (Qt::ControlModifier | Qt::MetaModifier)) != 0,
                     (modifiers & Qt::AltModifier) != 0};
    for (const KeyName& name : kKeys) {
        if (name.qtKey == key) stroke.key = name.key;
    }
    // With Alt held the event has no text: the key names the letter.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        stroke.character = static_cast<char>('a' + (key - Qt::Key_A));
    } else if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        stroke.character = static_cast<char>('0' + (key - Qt::Key_0));
    }
    return stroke;
}

// Desktops keep Alt+Space for their window manager; Shift+F10 and the Menu
// key reach the window menu wherever the focus is, as in the web build.
bool OpensWindowMenu(const QKeyEvent& event) {
    // Other modifier bits, such as the keypad's, are masked off, or they would defeat the exact
    // comparisons below.
    const Qt::KeyboardModifiers modifiers =
        event.modifiers() &
        (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return (event.key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
           (event.key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
}

}  // namespace

// A negative index means no item and, like a widget that is gone, gives false. The focus reason
// matters to the widget: a QLineEdit selects its whole text when Tab or Backtab brings the focus.
// The default look is worked out again because it depends on the focus.
bool WindowWidget::FocusItem(int index, bool forward) {
    if (m_wnd == nullptr || index < 0) return false;
    const WindowState& state = WindowState::Of(*m_wnd);
    QWidget* widget = state.widgets[static_cast<std::size_t>(index)];
    if (widget == nullptr) return false;
    widget->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    UpdateDefaultLook();
    return true;
}

bool WindowWidget::FocusTabStop(bool next) {
    if (m_wnd == nullptr) return false;
    const WindowState& state = WindowState::Of(*m_wnd);
    return FocusItem(NextTabStop(PictureOf(state, this), state.IndexOfFocus(), next), next);
}

// Dropping the old focus first keeps the search from going on after the control that had it.
bool WindowWidget::FocusFirstTabStop() {
    if (QWidget* focus = focusWidget()) focus->clearFocus();
    return FocusTabStop(true);
}

// Each live push button is set anew, so the look leaves the old button as it reaches the chosen
// one; an index that matches no push button takes it from all. The cast holds because
// CreateControl makes every PushButton control a DialogButton.
void WindowWidget::UpdateDefaultLook() {
    if (m_wnd == nullptr) return;
    const WindowState& state = WindowState::Of(*m_wnd);
    const int chosen =
        DefaultLookItem(PictureOf(state, this), state.IndexOfFocus(), state.defaultId);
    for (std::size_t i = 0; i < state.controls.size(); ++i) {
        QWidget* widget = state.widgets[i];
        if (state.controls[i].kind != ControlKind::PushButton || !widget) continue;
        static_cast<DialogButton*>(widget)->SetDefaultLook(static_cast<int>(i) == chosen);
    }
}

// True means the key is used up, even where it had no effect; false leaves it to the caller.
// Branches that dispatch a message return straight after, since the handler may have destroyed the
// window.
bool WindowWidget::HandleDialogKey(QKeyEvent* event) {
    if (m_wnd == nullptr) return false;
    if (OpensWindowMenu(*event)) {
        ShowSystemMenu(mapToGlobal(QPoint(0, 0)));
        return true;
    }
    const WindowState& state = WindowState::Of(*m_wnd);
    const std::vector<DialogItem> items = PictureOf(state, this);
    const KeyStroke stroke = StrokeOf(*event);
    const DialogAction action =
        DialogKeyAction(items, state.IndexOfFocus(), state.defaultId, stroke);
    using Kind = DialogAction::Kind;
    switch (action.kind) {
        case Kind::kPass:
            return false;
        case Kind::kNothing:
            return true;
        case Kind::kFocus:
            // Shift+Tab, Up and Left count as backward and so give BacktabFocusReason.
            FocusItem(action.index, !stroke.shift && stroke.key != DialogKey::Up &&
                                        stroke.key != DialogKey::Left);
            return true;
        case Kind::kClick: {
            auto* button = static_cast<QAbstractButton*>(
                state.widgets[static_cast<std::size_t>(action.index)].data());
            // The click reaches the dialog as WM_COMMAND through the connection made in
            // CreateControl, so nothing is dispatched here.
            if (!button->hasFocus()) FocusItem(action.index, true);
            button->click();
            return true;
        }
        case Kind::kCommand: {
            // A negative index is a command with no control behind it; lParam is then null.
            QWidget* control =
                action.index < 0 ? nullptr : state.widgets[static_cast<std::size_t>(action.index)];
            DispatchFromSystem(*m_wnd, WM_COMMAND,
                               MAKEWPARAM(static_cast<WORD>(action.id), BN_CLICKED),
                               reinterpret_cast<LPARAM>(control));
            return true;
        }
        case Kind::kHelp:
            DispatchFromSystem(HelpCommandTarget(*m_wnd), WM_COMMAND,
                               MAKEWPARAM(static_cast<WORD>(ID_HELP), 0));
            return true;
        case Kind::kSystemMenu:
            ShowSystemMenu(mapToGlobal(QPoint(0, 0)));
            return true;
        case Kind::kSysCommand:
            DispatchFromSystem(*m_wnd, WM_SYSCOMMAND, action.id);
            return true;
    }
    return false;
}

}  // namespace ampliq::platform
