// The help text's characters: HTML's classes of them, combining marks, and
// what is never shown (UTF-16 is written by text/utf16.h). Private to the
// help text's files.
#pragma once

#include <algorithm>
#include <iterator>
#include <string>

#include "platform/help/combining_marks.h"

namespace ampliq::platform::help_text {

inline constexpr char16_t kReplacement = 0xfffd;

inline bool IsHtmlSpace(char32_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

inline bool IsAsciiLetter(char32_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

inline bool IsAsciiDigit(char32_t c) {
    return c >= u'0' && c <= u'9';
}

inline char16_t Lower(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

inline bool IsHighSurrogate(char32_t c) {
    return c >= 0xd800 && c <= 0xdbff;
}

inline bool IsLowSurrogate(char32_t c) {
    return c >= 0xdc00 && c <= 0xdfff;
}

inline char32_t CodePoint(char32_t high, char32_t low) {
    return 0x10000 + ((high - 0xd800) << 10) + (low - 0xdc00);
}

// What no help text holds: control characters (an edit control ends its
// text at a NUL and shows the others as boxes), and the explicit
// bidirectional embeddings, overrides and isolates, which reorder the text
// around them as far as the end of its paragraph.
inline bool IsHidden(char32_t c) {
    return (c < 0x20 && !IsHtmlSpace(c)) || (c >= 0x7f && c < 0xa0) ||
           (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069);
}

// What stacks on the letter before it: Unicode's combining marks, and the
// joiners that extend a letter too.
inline bool IsCombiningMark(char32_t c) {
    if (c < kCombiningMarks[0].first) return false;
    if (c == 0x200c || c == 0x200d) return true;
    const CodePointRange* it = std::upper_bound(
        std::begin(kCombiningMarks), std::end(kCombiningMarks), c,
        [](char32_t code, const CodePointRange& range) { return code < range.first; });
    return it != std::begin(kCombiningMarks) && c <= std::prev(it)->last;
}

}  // namespace ampliq::platform::help_text
