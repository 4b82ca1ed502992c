// The one encoder: a code point written as UTF-8 or as UTF-16, and UTF-16
// text as UTF-8. Standard library only.
#pragma once

#include <string>
#include <string_view>

namespace ampliq::text {

// U+00E9 appends "\xC3\xA9", U+1F600 "\xF0\x9F\x98\x80". The caller passes
// a code point (at most U+10FFFF, no surrogate).
void AppendUtf8(std::string& out, char32_t c);

// U+00E9 appends u"\u00E9", U+1F600 the pair u"\xD83D\xDE00".
void AppendUtf16(std::u16string& out, char32_t c);

// A surrogate pair is one character; a surrogate without its other half
// becomes U+FFFD, as a browser shows it:
//   u"Ohm \u03A9"   ->  "Ohm \xCE\xA9"
//   u"a\xD83D"      ->  "a\xEF\xBF\xBD"
std::string Utf8FromUtf16(std::u16string_view text);

// The way back: each ill-formed part (a maximal subpart, utf8.h) becomes
// one U+FFFD, as a browser shows it:
//   "Ohm \xCE\xA9"  ->  u"Ohm \u03A9"
//   "\xE2\x82" "A"  ->  u"\uFFFD" "A"
std::u16string Utf16FromUtf8(std::string_view utf8);

}  // namespace ampliq::text
