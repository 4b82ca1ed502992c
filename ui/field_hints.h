// What assistive technology and tooltips say about each calculator field:
// the accessible name is the field's label without " =", the description its
// unit, and the tooltip says what the field holds and which suffix letters
// it takes. Labels and units come from the core's field table.
#pragma once

#include <array>
#include <string_view>

#include "core/field_values.h"

namespace ampliq {

struct FieldHint {
    std::string_view accessibleName;  // "Rin", "Power Gain"
    std::string_view description;     // "ohms"
    std::string_view toolTip;
};

// "Rin =" gives "Rin": labels end in " =" on the screen only.
constexpr std::string_view AccessibleNameOf(std::string_view label) {
    constexpr std::string_view kSuffix = " =";
    return label.ends_with(kSuffix) ? label.substr(0, label.size() - kSuffix.size()) : label;
}

namespace field_hints_detail {
inline constexpr std::string_view kResistance = "resistance in ohms; K = kilo";
inline constexpr std::string_view kLevel =
    "power level in dBm, decibels referred to 1 mW; no suffix letters";
inline constexpr std::string_view kVoltage =
    "peak-to-peak volts of a sine; M = milli, U = micro, N = nano";
}  // namespace field_hints_detail

// Tooltips in kFields order.
inline constexpr std::array<std::string_view, kFields.size()> kFieldToolTips{
    field_hints_detail::kResistance,
    field_hints_detail::kLevel,
    field_hints_detail::kVoltage,
    field_hints_detail::kResistance,
    field_hints_detail::kLevel,
    field_hints_detail::kVoltage,
    "power gain of the stage in dB, Pout - Pin; written by every Go",
    "voltage gain of the stage in dB, from Vout / Vin; written by every Go",
};

constexpr FieldHint HintFor(FieldId field) {
    const FieldInfo& info = Field(field);
    return {AccessibleNameOf(info.label), info.unit, kFieldToolTips[FieldIndex(field)]};
}

}  // namespace ampliq
