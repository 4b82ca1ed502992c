// A batch line's long tokens that the JSON parser would quote whole in its
// message, and build that text several times over: a number of millions of
// digits, or a string of millions of characters with a fault at its end.
// The parser is given the line without them, so that it stops where it
// would have stopped, at a cost that does not grow with the token.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ampliq::cli {

inline constexpr std::size_t kLongToken = 1024;

struct ShortenedLine {
    std::string text;         // what the parser reads in place of the line
    std::size_t at = 0;       // where in `text` bytes were left out
    std::size_t removed = 0;  // how many
};

// nullopt for a line without such a token, the usual case. Else the line up
// to the first one, then:
// - for a number longer than kLongToken characters, "0" and nothing more: a
//   case holds no number, so the parse stops there either way (removed 0);
// - for a string whose characters before its first fault (a raw control
//   character, a bad escape or surrogate, ill-formed UTF-8, the end of the
//   line) take more than kLongToken bytes, the string without those
//   characters and the rest of the line, so that the parser meets the same
//   fault; add `removed` to a column it gives past `at`.
//   "{\"Rin\": \"" + 2000 letters + "\x01\"}" -> {"{\"Rin\": \"\x01\"}", 9, 2000}
std::optional<ShortenedLine> ShortenLongTokens(std::string_view line);

}  // namespace ampliq::cli
