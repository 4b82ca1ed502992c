// The help text's characters: HTML's classes of them, and UTF-16 written
// one code point at a time. Private to the help text's files.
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

}  // namespace ampliq::platform::help_text
