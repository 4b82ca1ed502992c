// --strict: a field text must be a plain number with at most its kind's one
// suffix letter. The window reads "1Vrms" as 1 mV (the M of "rms") and "2,5"
// as 2; a script wants such a slip to be an error, not a different value.
#pragma once

#include <string>
#include <string_view>

#include "core/field_values.h"

namespace ampliq::cli {

// Empty when `text` is strict for `field`: empty, or an optional sign,
// digits with an optional "." (a digit on one side of it at least), an
// optional exponent (E, optional sign, digits), then at most one of the
// kind's suffix letters, letters in either case, 19 characters at most.
// Otherwise one line naming the field, the text and what the window reads
// it as:
//
//   Vin, "1Vrms"  ->  Vin "1Vrms" is not a number with at most one suffix
//                     letter (M, U or N) in 19 characters; the window reads
//                     it as 1.0000E-003
std::string StrictTextError(const FieldInfo& field, std::string_view text);

}  // namespace ampliq::cli
