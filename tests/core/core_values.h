// Values shared by the core's test files, and reading a text as a field of
// the in-memory panel would.
#pragma once

#include <limits>
#include <string>

#include "core/field_values.h"
#include "core/memory_panel.h"

namespace ampliq::testing {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kMinSubnormal = std::numeric_limits<double>::denorm_min();

inline double Read(FieldId field, const std::string& text) {
    MemoryPanel panel;
    panel.Type(field, text);
    return ReadFieldValue(panel, field);
}

}  // namespace ampliq::testing
