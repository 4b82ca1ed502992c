/*
 * Decides what a key does in a dialog, from a snapshot of its controls, the focus and the default
 * command. It keeps no state and changes nothing: DialogKeyAction returns an action for the caller
 * to carry out. It tries F1 and the Alt keys first, then mnemonics, then Tab, arrows, Enter and
 * Escape. The searches below it give an index in template order or -1, and FocusOrNothing turns
 * that -1 into a key taken without effect.
 */
#include "platform/rules/dialog_manager.h"

namespace ampliq::platform {
namespace {

using Kind = DialogAction::Kind;

bool TakesFocus(const DialogItem& item) {
    return item.visible && item.enabled;
}

bool StartsGroup(const DialogItem& item) {
    return (item.style & WS_GROUP) != 0;
}

// The remainder of a negative number is negative in C++, hence the second step: Wrap(-1, 5) goes
// from -1 to 4. The count must not be 0.
int Wrap(int index, int count) {
    return (index % count + count) % count;
}

// The command's own control, when it has one, must be enabled to give it.
DialogAction Command(DialogItems items, UINT id) {
    const int index = FindDialogItem(items, static_cast<int>(id));
    // Only a disabled control holds the command back. With no control of that number it is still
    // given, with index -1.
    if (index >= 0 && !items[static_cast<std::size_t>(index)].enabled) return {Kind::kNothing};
    return {Kind::kCommand, index, id};
}

DialogAction FocusOrNothing(int index) {
    return index < 0 ? DialogAction{Kind::kNothing} : DialogAction{Kind::kFocus, index};
}

bool IsStatic(ControlKind kind) {
    return kind == ControlKind::StaticText || kind == ControlKind::StaticIcon ||
           kind == ControlKind::StaticBitmap;
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The control named by the mnemonic, searched after the focus round the
// template; -1 when none.
int MnemonicItem(DialogItems items, int focus, char mnemonic) {
    const int count = static_cast<int>(items.size());
    // The last step comes back to the focus itself, so its own mnemonic is found when no other
    // control has it. A focus of -1 starts at control 0.
    for (int step = 1; step <= count; ++step) {
        const int index = Wrap(focus + step, count);
        const DialogItem& item = items[static_cast<std::size_t>(index)];
        const bool prefixed = !IsStatic(item.kind) || !(item.style & SS_NOPREFIX);
        if (TakesFocus(item) && prefixed && MnemonicOf(item.text) == mnemonic) return index;
    }
    return -1;
}

// A label's mnemonic gives the focus to the control it labels: the next one
// after it that can take the focus.
int LabelledItem(DialogItems items, int label) {
    const int count = static_cast<int>(items.size());
    // Unlike the mnemonic search this does not go round the end, so a label with nothing after it
    // labels nothing.
    for (int index = label + 1; index < count; ++index) {
        const DialogItem& item = items[static_cast<std::size_t>(index)];
        if (!IsStatic(item.kind) && TakesFocus(item)) return index;
    }
    return -1;
}

}  // namespace

int FindDialogItem(DialogItems items, int id) {
    if (id == kNoId) return -1;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].id == id) return static_cast<int>(i);
    }
    return -1;
}

int NextTabStop(DialogItems items, int focus, bool forward) {
    const int count = static_cast<int>(items.size());
    for (int step = 1; step <= count; ++step) {
        // Without a focus the steps run 0, 1, 2 forward, or from the last control down. With one,
        // the focused control comes last, so a lone tab stop keeps the focus.
        const int index = focus < 0 ? (forward ? step - 1 : count - step)
                                    : Wrap(focus + (forward ? step : -step), count);
        const DialogItem& item = items[static_cast<std::size_t>(index)];
        if ((item.style & WS_TABSTOP) && TakesFocus(item)) return index;
    }
    return -1;
}

int NextGroupItem(DialogItems items, int focus, bool forward) {
    const int count = static_cast<int>(items.size());
    if (focus < 0 || focus >= count) return -1;
    const auto at = [&](int i) -> const DialogItem& {
        return items[static_cast<std::size_t>(Wrap(i, count))];
    };
    // Back round the ring to the control that starts the group; with no
    // WS_GROUP anywhere the whole template is one group.
    int first = focus;
    // May go below zero; at() wraps it. In the header's example, focus 0 gives first = -2 (control
    // 3) and size 3.
    for (int back = 0; back < count && !StartsGroup(at(first)); ++back) --first;
    int size = 1;
    while (size < count && !StartsGroup(at(first + size))) ++size;
    // In that example place is 2, and Up goes to place 1, index -1, control 4. Without any
    // WS_GROUP, first is focus - count, which this wraps to place 0.
    const int place = Wrap(focus - first, count);
    for (int step = 1; step < size; ++step) {
        const int index = Wrap(first + Wrap(place + (forward ? step : -step), size), count);
        if (TakesFocus(items[static_cast<std::size_t>(index)])) return index;
    }
    return -1;
}

char MnemonicOf(std::string_view text) {
    // Stops before the last character, as an "&" there has nothing to mark. The extra ++i skips
    // the second half of "&&", so that it cannot mark the character after it.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] != '&') return Lower(text[i + 1]);
        ++i;
    }
    return 0;
}

UINT DefaultCommandOf(const DialogTemplate& tmpl) {
    for (const ControlTemplate& item : tmpl.controls) {
        if (IsDefaultPushButton(item)) return static_cast<UINT>(item.id);
    }
    return IDOK;
}

int DefaultLookItem(DialogItems items, int focus, UINT defaultId) {
    const auto isButton = [&](int i) {
        return i >= 0 && items[static_cast<std::size_t>(i)].kind == ControlKind::PushButton;
    };
    // The focus must be negative or a valid index, as isButton checks only the lower bound.
    if (isButton(focus)) return focus;
    const int index = FindDialogItem(items, static_cast<int>(defaultId));
    return isButton(index) ? index : -1;
}

DialogAction DialogKeyAction(DialogItems items, int focus, UINT defaultId, KeyStroke key) {
    const bool anyModifier = key.shift || key.control || key.alt;
    if (key.key == DialogKey::F1) return {anyModifier ? Kind::kNothing : Kind::kHelp};
    // Has to come before the test further down that passes every remaining Alt key on.
    if (key.alt && !key.control && !key.shift) {
        if (key.key == DialogKey::Space) return {Kind::kSystemMenu};
        if (key.key == DialogKey::F4) return {Kind::kSysCommand, -1, SC_CLOSE};
    }
    const bool focusValid = focus >= 0 && focus < static_cast<int>(items.size());
    // Without a valid focus the kind reads as a label, which is not an edit, so a bare letter
    // still works as a mnemonic.
    const ControlKind focusKind =
        focusValid ? items[static_cast<std::size_t>(focus)].kind : ControlKind::StaticText;
    if (key.key == DialogKey::Other && key.character != 0 && !key.control &&
        (key.alt || focusKind != ControlKind::Edit)) {
        const int named = MnemonicItem(items, focusValid ? focus : -1, Lower(key.character));
        // A character that names no control falls through and ends as kPass, with or without Alt.
        if (named >= 0) {
            if (items[static_cast<std::size_t>(named)].kind == ControlKind::PushButton)
                return {Kind::kClick, named};
            if (IsStatic(items[static_cast<std::size_t>(named)].kind))
                return FocusOrNothing(LabelledItem(items, named));
            return {Kind::kFocus, named};
        }
    }
    if (key.control || key.alt) return {Kind::kPass};
    switch (key.key) {
        case DialogKey::Tab:
            return FocusOrNothing(NextTabStop(items, focusValid ? focus : -1, !key.shift));
        case DialogKey::Up:
        case DialogKey::Down:
        case DialogKey::Left:
        case DialogKey::Right:
            if (key.shift || focusKind == ControlKind::Edit) return {Kind::kPass};
            if (!focusValid) return {Kind::kNothing};
            return FocusOrNothing(NextGroupItem(
                items, focus, key.key == DialogKey::Down || key.key == DialogKey::Right));
        case DialogKey::Enter:
            // A focused push button goes before the default command, the same preference as in
            // DefaultLookItem.
            if (focusValid && focusKind == ControlKind::PushButton) return {Kind::kClick, focus};
            return Command(items, defaultId);
        case DialogKey::Escape:
            return Command(items, IDCANCEL);
        default:
            return {Kind::kPass};
    }
}

}  // namespace ampliq::platform
