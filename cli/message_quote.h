// Input quoted in a message. A message stays one short line whatever the
// input held: it shows at most the first 64 characters of any piece of
// input, then "...".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ampliq::cli {

inline constexpr std::size_t kQuotedCharacters = 64;

// `bytes` in double quotes: printable ASCII as is, '"' and '\' escaped,
// every other byte as \xNN; each byte counts as one character.
//   "Rn=50" -> "\"Rn=50\"",  "caf\xe9" -> "\"caf\\xe9\""
std::string QuoteForMessage(std::string_view bytes);

// Well-formed UTF-8 in double quotes, unescaped: the JSON writer escapes
// it later. A character is a whole UTF-8 sequence.
std::string QuoteUtf8ForMessage(std::string_view utf8);

// Another library's message with every part between single quotes cut
// to 64 characters (a part left open runs to the end):
//   "number overflow parsing '99...9'" -> "number overflow parsing '9...9...'"
std::string CutQuotedParts(std::string_view message);

}  // namespace ampliq::cli
