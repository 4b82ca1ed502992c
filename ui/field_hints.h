// What assistive technology and tooltips say about the program's
// controls. A field's accessible name is its label without " =", and its
// description is its tooltip, which says what the field holds, in which unit
// and with which suffix letters, so that a screen reader says what a sighted
// user reads on hovering. The four Go buttons are named for what each does.
// Labels and units come from the core's field table.
#pragma once

#include <array>
#include <string_view>

#include "core/field_values.h"
#include "res/resource.h"

namespace ampliq {

struct FieldHint {
    std::string_view accessibleName;  // "Rin", "Power Gain"
    std::string_view description;     // also the tooltip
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
    return {AccessibleNameOf(info.label), kFieldToolTips[FieldIndex(field)]};
}

// The Go buttons: each keeps its visible text first, and its tooltip says
// the same.
struct ButtonHint {
    int id;
    std::string_view accessibleName;
};
inline constexpr std::array<ButtonHint, 4> kGoButtonHints{{
    {res::IDC_GO_PIN, "Go, Pin to Vin"},
    {res::IDC_GO_VIN, "Go, Vin to Pin"},
    {res::IDC_GO_VOUT, "Go, Vout to Pout"},
    {res::IDC_GO_POUT, "Go, Pout to Vout"},
}};

// The stage picture, which the arrow keys can reach.
inline constexpr std::string_view kStagePictureName =
    "Amplifier stage: input on the left, output on the right";

// The About box's icon, which the arrow keys can reach too.
inline constexpr std::string_view kAboutIconName = "Ampliq icon";

}  // namespace ampliq
