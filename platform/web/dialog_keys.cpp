/*
 * Carries keys, clicks and focus changes from the page to the window's program. HandleKey takes a
 * snapshot of the controls, lets DialogKeyAction decide, and carries out the answer; Click and
 * FocusItem serve both keys and direct calls. Positions in state.controls double as the page's
 * control indexes, so both must keep the same order.
 */
#include "platform/web/dialog_keys.h"

#include "platform/common/for_backends.h"
#include "platform/web/page_numbers.h"

namespace ampliq::platform {

// Visibility and enabling are asked of the page at each call, while kind, id, style and text come
// from the window's state. A snapshot goes stale once a handler has run, so take a new one for
// each decision.
std::vector<DialogItem> PictureOf(const WindowState& state) {
    std::vector<DialogItem> items;
    items.reserve(state.controls.size());
    for (std::size_t i = 0; i < state.controls.size(); ++i) {
        const WindowCore::Control& control = state.controls[i];
        const int index = static_cast<int>(i);
        items.push_back({control.kind, control.id, control.style, dom::Visible(state.handle, index),
                         dom::Enabled(state.handle, index), control.text});
    }
    return items;
}

// The look depends on which control has the focus now, so call this after the focus has moved.
void UpdateDefaultLook(const WindowState& state) {
    if (state.handle == 0) return;
    dom::SetDefaultLook(
        state.handle,
        DefaultLookItem(PictureOf(state), dom::FocusedControl(state.handle), state.defaultId));
}

void FocusItem(WindowState& state, int index) {
    if (index < 0) return;
    dom::Focus(state.handle, index);
    UpdateDefaultLook(state);
}

void Click(CWnd& wnd, int index) {
    WindowState& state = WindowState::Of(wnd);
    if (index < 0 || static_cast<std::size_t>(index) >= state.controls.size()) return;
    if (!dom::Enabled(state.handle, index)) return;
    // The focus moves before the command is sent, so the handler finds the clicked control
    // focused.
    if (dom::FocusedControl(state.handle) != index) FocusItem(state, index);
    GuardedSend(wnd, WM_COMMAND,
                MAKEWPARAM(static_cast<WORD>(state.controls[static_cast<std::size_t>(index)].id),
                           BN_CLICKED));
}

void HandleKey(CWnd& wnd, const dom::Event& event) {
    WindowState& state = WindowState::Of(wnd);
    // A number outside the known keys becomes Other before the cast, so DialogKeyAction sees no
    // value beyond the enumeration's last known key.
    const bool known = event.code >= 0 && event.code <= dom::KeyNumber(DialogKey::Other);
    const KeyStroke stroke{known ? static_cast<DialogKey>(event.code) : DialogKey::Other,
                           event.shift, event.control, event.alt,
                           static_cast<char>(event.character)};
    const DialogAction action =
        DialogKeyAction(PictureOf(state), event.index, state.defaultId, stroke);
    using Kind = DialogAction::Kind;
    switch (action.kind) {
        case Kind::kPass:
        case Kind::kNothing:
            return;
        case Kind::kFocus:
            FocusItem(state, action.index);
            return;
        case Kind::kClick:
            Click(wnd, action.index);
            return;
        case Kind::kCommand:
            // Unlike kClick, this sends the command by id alone: the focus stays where it is and
            // no control is looked up.
            GuardedSend(wnd, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(action.id), BN_CLICKED));
            return;
        case Kind::kHelp:
            GuardedSend(HelpCommandTarget(wnd), WM_COMMAND,
                        MAKEWPARAM(static_cast<WORD>(ID_HELP), 0));
            return;
        case Kind::kSystemMenu:
            // A key has no pointer position; -1 is also what an event without coordinates carries.
            dom::OpenMenu(state.handle, state.systemMenu.Items(), -1, -1);
            return;
        case Kind::kSysCommand:
            GuardedSend(wnd, WM_SYSCOMMAND, action.id);
            return;
    }
}

}  // namespace ampliq::platform
