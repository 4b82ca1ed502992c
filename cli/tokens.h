// What ampliq-cli's words name: a field (by its name from kFields, in any
// letter case) or one of the window's buttons, and a command-line token that
// types a text into a field or clicks a button.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "cli/message_quote.h"
#include "core/field_values.h"
#include "core/memory_panel.h"
#include "core/panel_actions.h"

namespace ampliq::cli {

struct ActionInfo {
    std::string_view name;     // "go-pin": what tokens and batch cases call it
    void (*run)(FieldPanel&);  // the core action its button runs
    std::string_view summary;  // for --help
};

inline constexpr std::array<ActionInfo, 5> kActions{{
    {"go-pin", OnGoPin, "the Go beside Pin: input level to voltage"},
    {"go-pout", OnGoPout, "the Go beside Pout: output level to voltage"},
    {"go-vin", OnGoVin, "the Go beside Vin: input voltage to level"},
    {"go-vout", OnGoVout, "the Go beside Vout: output voltage to level"},
    {"clear", OnClear, "Clear: empties every field"},
}};

// The field or action called `name` in any letter case ("rin", "GO-PIN");
// nullptr if there is none.
const FieldInfo* FindField(std::string_view name);
const ActionInfo* FindAction(std::string_view name);

// "Rin, Pin, Vin, Rout, Pout, Vout, PowerGain, VoltageGain" and
// "go-pin, go-pout, go-vin, go-vout, clear", for messages.
std::string FieldNameList();
std::string ActionNameList();

// One command-line token. FIELD=TEXT (the field name in any letter case,
// TEXT everything after the first "=", byte for byte, possibly empty) types
// TEXT into the field; an action name clicks that button.
struct Token {
    const FieldInfo* field = nullptr;
    std::string_view text;
    const ActionInfo* action = nullptr;
};

// The token that `argument` spells, or nullopt with `error` saying what was
// wrong and what would be accepted (one line, the argument quoted).
std::optional<Token> ParseToken(std::string_view argument, std::string& error);

void ApplyToken(const Token& token, MemoryPanel& panel);

}  // namespace ampliq::cli
