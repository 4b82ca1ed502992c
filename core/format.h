// A value as the text a field shows: the two display formats of the
// calculator. Standard library only, locale-free.
#pragma once

#include <string>

#include "core/field_values.h"

namespace ampliq {

// The text that shows value in the display format of kind: "%.4lE" for
// resistances and voltages, "%3.1lf" for levels and gains. Rounded twice,
// both times half away from zero: first to 17 significant digits of the
// exact binary value, then to the digits shown.
//
//   1.23456, Resistance  ->  "1.2346E+000"
//   0.2, Voltage         ->  "2.0000E-001"
//   -3.0103, Level       ->  "-3.0"
//   0.25, Gain           ->  "0.3"     (not "0.2" as printf's ties-to-even)
//   -0.0, either         ->  "0.0000E+000" / "0.0" (no sign)
//
// Infinities and NaN show as 1.#INFE+000 / -1.#INFE+000 / -1.#INDE+000 and
// 1.$ / -1.$ / -1.$. A fixed-point text may be up to 312 characters long.
std::string FormatFieldValue(double value, FieldKind kind);

}  // namespace ampliq
