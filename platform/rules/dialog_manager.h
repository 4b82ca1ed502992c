// The dialog manager's keyboard rules, for backends whose system has no
// dialog manager of its own (Qt, the browser). They work on the framework's
// picture of a dialog: its controls in template order with their styles and
// whether each is visible and enabled. The system's own dialog manager (Win32)
// gives the same answers; the keyboard tests hold all three backends to them.
// Standard library only.
//
// Groups: a group starts at a control with WS_GROUP and runs up to the next
// one. The template is a ring: a group that runs to the end of the template
// goes on at its first controls, up to the first WS_GROUP control. In a
// template whose controls are
//
//   0 button   1 label(WS_GROUP)   2 edit   3 label(WS_GROUP)   4 button
//
// the groups are {1, 2} and {3, 4, 0}: Down on 4 gives 0, Up on 0 gives 4.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/dialog_template.h"
#include "platform/win_defs.h"

namespace ampliq::platform {

// One control as the dialog manager sees it; its text as the template gives
// it, "&" marking the mnemonic.
struct DialogItem {
    ControlKind kind;
    int id;
    std::uint32_t style;
    bool visible;
    bool enabled;
    std::string text;
};
using DialogItems = std::span<const DialogItem>;

// The place of the control numbered id; -1 when none (or id is kNoId).
int FindDialogItem(DialogItems items, int id);

// Tab (forward) and Shift+Tab: the next visible, enabled WS_TABSTOP control
// after focus in template order, round the end; from no focus (-1) the first
// (or last). -1 when there is none.
int NextTabStop(DialogItems items, int focus, bool forward);

// The arrow keys: the next (or previous) visible, enabled control of focus's
// group, round the group's ends; statics included, as the focus may rest on
// a label. -1 when no other control of the group can take the focus.
int NextGroupItem(DialogItems items, int focus, bool forward);

// The default command: the number of the template's BS_DEFPUSHBUTTON, else
// IDOK.
UINT DefaultCommandOf(const DialogTemplate& tmpl);

// The push button that wears the default look: the focused push button,
// wherever the focus came from; else the push button of the default command.
// -1 when none does.
int DefaultLookItem(DialogItems items, int focus, UINT defaultId);

// The mnemonic of a control's text: the character after a lone "&", ASCII
// letters in lower case; 0 when there is none.
//
//   "&Name"  ->  'n'     "Fish && Chips"  ->  0     "&&&Go"  ->  'g'
char MnemonicOf(std::string_view text);

// A key as the dialog manager reads it. Meta counts as Control. A letter or
// digit is Other with its character, ASCII letters in lower case.
enum class DialogKey { Tab, Up, Down, Left, Right, Enter, Escape, Space, F1, F4, Other };
struct KeyStroke {
    DialogKey key;
    bool shift = false;
    bool control = false;
    bool alt = false;
    char character = 0;
};

// What a key in a dialog does.
struct DialogAction {
    enum class Kind {
        kPass,        // not the dialog's: the focused control has the key
        kNothing,     // the dialog takes the key and does nothing
        kFocus,       // the focus goes to control `index`
        kClick,       // push button `index` takes the focus and is pressed
        kCommand,     // WM_COMMAND `id` (BN_CLICKED), from control `index` or -1
        kHelp,        // ID_HELP to the main window
        kSystemMenu,  // the system menu opens
        kSysCommand,  // WM_SYSCOMMAND `id`
    };
    Kind kind;
    int index = -1;
    UINT id = 0;
    friend bool operator==(const DialogAction&, const DialogAction&) = default;
};

// Tab and the arrows move the focus (an edit keeps the arrows for its caret);
// Enter presses the focused push button, else gives the default command;
// a mnemonic (with Alt, or alone where the focus is not in an edit) presses
// its push button, or gives the focus to the control after its label, the
// search going round the template from the focus;
// Escape gives IDCANCEL; a command whose control is disabled is not given.
// Space is the focused button's own. A plain F1 asks for help, F1 with a
// modifier does nothing; Alt+Space opens the system menu, Alt+F4 closes.
DialogAction DialogKeyAction(DialogItems items, int focus, UINT defaultId, KeyStroke key);

}  // namespace ampliq::platform
