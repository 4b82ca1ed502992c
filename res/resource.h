// The program's resource numbers, each named once.
#pragma once

#include "core/field_values.h"

namespace ampliq::res {

// Dialog templates.
inline constexpr int IDD_ABOUT = 100;
inline constexpr int IDD_CALC = 102;

// Strings.
inline constexpr int IDS_ABOUT_ITEM = 101;

// Icon and picture.
inline constexpr int IDI_APP = 128;
inline constexpr int IDB_STAGE = 129;

// Controls of the calculator; the field controls' numbers are also the
// FieldId values of the core.
inline constexpr int IDC_RIN = 1005;
inline constexpr int IDC_PIN = 1006;
inline constexpr int IDC_VIN = 1007;
inline constexpr int IDC_ROUT = 1008;
inline constexpr int IDC_POUT = 1009;
inline constexpr int IDC_VOUT = 1010;
inline constexpr int IDC_POWER_GAIN = 1011;
inline constexpr int IDC_VOLTAGE_GAIN = 1012;
inline constexpr int IDC_CLEAR = 1013;
inline constexpr int IDC_STAGE_PICTURE = 1015;
inline constexpr int IDC_ABOUT_ICON = 1016;
inline constexpr int IDC_GO_PIN = 1021;
inline constexpr int IDC_GO_VIN = 1022;
inline constexpr int IDC_GO_VOUT = 1023;
inline constexpr int IDC_GO_POUT = 1024;

constexpr bool FieldControlsAreTheCoresFieldIds() {
    constexpr int controls[] = {IDC_RIN,  IDC_PIN,  IDC_VIN,        IDC_ROUT,
                                IDC_POUT, IDC_VOUT, IDC_POWER_GAIN, IDC_VOLTAGE_GAIN};
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        if (controls[i] != static_cast<int>(kFields[i].id)) return false;
    }
    return true;
}
static_assert(FieldControlsAreTheCoresFieldIds(),
              "the field controls' numbers must be the core's FieldId values, in kFields order");

// System-menu command.
inline constexpr int ID_SYS_ABOUT = 16;

}  // namespace ampliq::res
