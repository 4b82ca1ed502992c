// The help text's characters: HTML's classes of them, combining marks, and
// UTF-16 written one code point at a time. Private to the help text's files.
#pragma once

#include <string>

namespace ampliq::platform::help_text {

inline constexpr char16_t kReplacement = 0xfffd;

inline void AppendCodePoint(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
        return;
    }
    c -= 0x10000;
    out += static_cast<char16_t>(0xd800 + (c >> 10));
    out += static_cast<char16_t>(0xdc00 + (c & 0x3ff));
}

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

// An edit control ends its text at a NUL and shows the other control
// characters as boxes.
inline bool IsControl(char32_t c) {
    return (c < 0x20 && !IsHtmlSpace(c)) || c == 0x7f;
}

// The combining marks that stack on a letter: the general blocks and those
// of the scripts with most of them, and the joiners and variation selectors
// that extend a letter too.
inline bool IsCombiningMark(char32_t c) {
    struct Range {
        char32_t first, last;
    };
    static constexpr Range kRanges[] = {
        {0x0300, 0x036f}, {0x0483, 0x0489}, {0x0591, 0x05c7},   {0x0610, 0x061a}, {0x064b, 0x065f},
        {0x0670, 0x0670}, {0x06d6, 0x06ed}, {0x0900, 0x0903},   {0x093a, 0x094f}, {0x0e31, 0x0e3a},
        {0x0e47, 0x0e4e}, {0x1ab0, 0x1aff}, {0x1dc0, 0x1dff},   {0x200c, 0x200d}, {0x20d0, 0x20ff},
        {0xfe00, 0xfe0f}, {0xfe20, 0xfe2f}, {0xe0100, 0xe01ef},
    };
    for (const Range& range : kRanges) {
        if (c >= range.first && c <= range.last) return true;
    }
    return false;
}

}  // namespace ampliq::platform::help_text
