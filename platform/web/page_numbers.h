// The numbers that the C++ side and the page's dom.js share: control kinds,
// the dialog manager's keys, event types, the help window's steps, styles
// and system commands. The page is handed this one table before the first
// window (HandNumbersToPage) and reads every number by its group and name,
// so that neither side matches the other by position. Private to
// platform/web/.
#pragma once

#include <string_view>

#include "platform/dialog_template.h"
#include "platform/rules/dialog_manager.h"
#include "platform/rules/stacked_layout.h"
#include "platform/web/dom.h"
#include "platform/win_defs.h"

namespace ampliq::platform::dom {

// A kHelp event's code: where the reader went in the help window.
enum HelpStep { kHelpGo, kHelpBack, kHelpForward };

struct PageNumber {
    std::string_view group;
    std::string_view name;  // for keys, the browser's name of the key
    long long value;
};

constexpr int KindNumber(ControlKind kind) {
    return static_cast<int>(kind);
}
constexpr int KeyNumber(DialogKey key) {
    return static_cast<int>(key);
}

inline constexpr PageNumber kPageNumbers[] = {
    // The kinds' names are also the controls' class names on the page.
    {"kind", "push", KindNumber(ControlKind::PushButton)},
    {"kind", "edit", KindNumber(ControlKind::Edit)},
    {"kind", "text", KindNumber(ControlKind::StaticText)},
    {"kind", "icon", KindNumber(ControlKind::StaticIcon)},
    {"kind", "bitmap", KindNumber(ControlKind::StaticBitmap)},

    {"key", "Tab", KeyNumber(DialogKey::Tab)},
    {"key", "ArrowUp", KeyNumber(DialogKey::Up)},
    {"key", "ArrowDown", KeyNumber(DialogKey::Down)},
    {"key", "ArrowLeft", KeyNumber(DialogKey::Left)},
    {"key", "ArrowRight", KeyNumber(DialogKey::Right)},
    {"key", "Enter", KeyNumber(DialogKey::Enter)},
    {"key", "Escape", KeyNumber(DialogKey::Escape)},
    {"key", " ", KeyNumber(DialogKey::Space)},
    {"key", "F1", KeyNumber(DialogKey::F1)},
    {"key", "F4", KeyNumber(DialogKey::F4)},
    {"key", "other", KeyNumber(DialogKey::Other)},

    {"event", "key", Event::kKey},
    {"event", "click", Event::kClick},
    {"event", "focus", Event::kFocus},
    {"event", "menu", Event::kMenu},
    {"event", "syscommand", Event::kSysCommand},
    {"event", "box", Event::kBox},
    {"event", "activate", Event::kActivate},
    {"event", "refocus", Event::kRefocus},
    {"event", "help", Event::kHelp},
    {"event", "screen", Event::kScreen},

    {"help", "go", kHelpGo},
    {"help", "back", kHelpBack},
    {"help", "forward", kHelpForward},

    {"style", "visible", WS_VISIBLE},
    {"style", "tabStop", WS_TABSTOP},
    {"style", "readOnly", ES_READONLY},

    {"command", "close", SC_CLOSE},

    {"legible", "text", kLegibleTextPixels},
    {"legible", "target", kTargetPixels},
    {"legible", "touchTarget", kTouchTargetPixels},
};

// The page reads a name by its number too (a control's kind): within a
// group, no name and no number may come twice.
constexpr bool EachOnceInItsGroup() {
    for (const PageNumber& a : kPageNumbers) {
        for (const PageNumber& b : kPageNumbers) {
            if (&a == &b || a.group != b.group) continue;
            if (a.name == b.name || a.value == b.value) return false;
        }
    }
    return true;
}
static_assert(EachOnceInItsGroup());

// Gives the page the table, as dom.js's `numbers`.
void HandNumbersToPage();

}  // namespace ampliq::platform::dom
