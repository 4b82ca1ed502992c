// A worked example's token as a user gives it to a window: a button to
// click, or a field to click and the text to type over its own.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "core/field_values.h"
#include "res/resource.h"

namespace ampliq::testing {

struct ExampleStep {
    int control = 0;                   // 0 when the token names neither
    std::optional<std::string> typed;  // for a field: its new text
};

inline ExampleStep StepOf(const std::string& token) {
    static constexpr std::pair<const char*, int> kButtons[] = {{"go-pin", res::IDC_GO_PIN},
                                                               {"go-pout", res::IDC_GO_POUT},
                                                               {"go-vin", res::IDC_GO_VIN},
                                                               {"go-vout", res::IDC_GO_VOUT},
                                                               {"clear", res::IDC_CLEAR}};
    for (const auto& [name, id] : kButtons) {
        if (token == name) return {id, std::nullopt};
    }
    const std::size_t equals = token.find('=');
    if (equals == std::string::npos) return {};
    for (const FieldInfo& field : kFields) {
        if (token.compare(0, equals, field.name) == 0)
            return {static_cast<int>(field.id), token.substr(equals + 1)};
    }
    return {};
}

}  // namespace ampliq::testing
