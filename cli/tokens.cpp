/*
 * Looks up names in the field and action tables and turns one command-line argument into a token
 * that can be applied to a panel. ParseToken fills either the field with its text or the action,
 * and ApplyToken acts on the pointer that is set. The names listed in error messages come from the
 * same tables the lookup searches.
 */
#include "cli/tokens.h"

#include <algorithm>

namespace ampliq::cli {

namespace {

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    // This form of std::equal also compares the lengths, so a mere prefix such as "Ri" does not
    // match "Rin".
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](char x, char y) { return lower(x) == lower(y); });
}

template <typename Table>
std::string NameList(const Table& table) {
    std::string list;
    for (const auto& entry : table) {
        if (!list.empty()) list += ", ";
        list += entry.name;
    }
    return list;
}

}  // namespace

// The pointer leads into kFields itself, so it stays valid for the whole run and is not the
// caller's to free.
const FieldInfo* FindField(std::string_view name) {
    const auto it = std::find_if(kFields.begin(), kFields.end(), [&](const FieldInfo& field) {
        return EqualIgnoringCase(field.name, name);
    });
    return it == kFields.end() ? nullptr : &*it;
}

const ActionInfo* FindAction(std::string_view name) {
    const auto it = std::find_if(kActions.begin(), kActions.end(), [&](const ActionInfo& action) {
        return EqualIgnoringCase(action.name, name);
    });
    return it == kActions.end() ? nullptr : &*it;
}

std::string FieldNameList() {
    return NameList(kFields);
}
std::string ActionNameList() {
    return NameList(kActions);
}

std::optional<Token> ParseToken(std::string_view argument, std::string& error) {
    // The first "=" splits: "vin=a=b" gives the name "vin" and the text "a=b". An action with one,
    // such as "go-pin=1", is looked up as a field and refused.
    const std::size_t equals = argument.find('=');
    if (equals == std::string_view::npos) {
        if (const ActionInfo* action = FindAction(argument)) return Token{nullptr, {}, action};
        if (FindField(argument) != nullptr) {
            error = "field token " + QuoteForMessage(argument) + " has no \"=\"; write " +
                    std::string(argument) + "=TEXT";
        } else {
            error = "unknown token " + QuoteForMessage(argument) + "; expected FIELD=TEXT (" +
                    FieldNameList() + ") or an action (" + ActionNameList() + ")";
        }
        return std::nullopt;
    }
    const std::string_view name = argument.substr(0, equals);
    const FieldInfo* field = FindField(name);
    if (field == nullptr) {
        error = "unknown field " + QuoteForMessage(name) + " in " + QuoteForMessage(argument) +
                "; fields are " + FieldNameList();
        return std::nullopt;
    }
    // The text is a view into argument, not a copy, so the argument's characters must outlive the
    // token.
    return Token{field, argument.substr(equals + 1), nullptr};
}

void ApplyToken(const Token& token, MemoryPanel& panel) {
    if (token.field != nullptr) panel.Type(token.field->id, token.text);
    if (token.action != nullptr) token.action->run(panel);
}

}  // namespace ampliq::cli
