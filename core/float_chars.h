// Doubles to decimal text and back, exact and locale-free: the three
// conversions of std::to_chars and std::from_chars that the core and the CLI
// use, with the same results. Standard libraries without floating-point
// <charconv> (libc++ before 17, as Emscripten's) get them from the C library.
#pragma once

#include <charconv>

namespace ampliq {

// The exact binary value rounded to precision digits after the point, ties
// to even, as "d.ddde+XX" (to_chars with chars_format::scientific).
// Precision may be far beyond 17: 780 shows every digit a double has.
//
//   0.1, 17   ->  "1.00000000000000006e-01"
//   2.5, 0    ->  "2e+00"
std::to_chars_result ToCharsScientific(char* first, char* last, double value, int precision);

// The fewest digits that read back as value (the nearest of them if several
// do), written fixed or scientific, whichever is shorter, fixed on a tie
// (to_chars without a format). A fixed integer beyond 2^53 shows its exact
// digits.
//
//   50 -> "50",  1e21 -> "1e+21",  5e-7 -> "5e-07",  2^64 -> "18446744073709551616"
std::to_chars_result ToCharsShortest(char* first, char* last, double value);

// Reads "digits.digitseN" (either digit run may be empty, not both; the
// exponent takes a sign) into the nearest double (from_chars with
// chars_format::scientific). A value that rounds to infinity, or to zero
// from a nonzero digit, gives result_out_of_range and leaves value alone.
//
//   "12.5e-1"  ->  1.25
//   "1.e400"   ->  result_out_of_range
std::from_chars_result FromCharsScientific(const char* first, const char* last, double& value);

// The same three through snprintf and strtod, which the C library must
// round exactly at every precision (glibc and musl do). Built everywhere so
// that the tests hold them to the standard library's answers.
namespace c_library {

std::to_chars_result ToCharsScientific(char* first, char* last, double value, int precision);
std::to_chars_result ToCharsShortest(char* first, char* last, double value);
std::from_chars_result FromCharsScientific(const char* first, const char* last, double& value);

}  // namespace c_library

}  // namespace ampliq
