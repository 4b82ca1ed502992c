// The leading number of a field text, as the "%lE" scan reads it. Standard
// library only, locale-free.
#pragma once

#include <string_view>

namespace ampliq {

// The number at the start of an already upper-cased text: white space, sign,
// digits with an optional "." and "E" exponent; whatever follows is ignored.
// Rounds to the nearest double; beyond the range it gives +-infinity or +-0.
// Returns false (and leaves value alone) when there is no digit.
//
//   "  -12.5E1DBM"  ->  true, -125
//   "1E"            ->  true, 1      (an exponent needs a digit)
//   "1E400"         ->  true, +inf
//   ".E5", "- 5"    ->  false
bool ScanNumber(std::string_view text, double& value);

}  // namespace ampliq
