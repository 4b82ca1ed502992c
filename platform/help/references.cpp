/*
 * Decodes one character reference at a time for a reader that walks the text by position. Numeric
 * references are computed from their digits, while named ones are looked up in a small table by
 * exact, case-sensitive name. Whatever is not recognised yields the '&' alone and moves one
 * character on, so the rest is then read as ordinary text and the caller's loop always advances.
 */
#include "platform/help/references.h"

#include <algorithm>

#include "platform/help/chars.h"

namespace ampliq::platform::help_text {
namespace {

constexpr char32_t kMaxCodePoint = 0x10ffff;

struct NamedReference {
    std::u16string_view name;
    char16_t value;
};

// HTML's five, the no-break space, and what technical help text uses.
constexpr NamedReference kNamedReferences[] = {
    {u"amp", u'&'},      {u"lt", u'<'},       {u"gt", u'>'},       {u"quot", u'"'},
    {u"apos", u'\''},    {u"nbsp", 0x00a0},   {u"ensp", 0x2002},   {u"emsp", 0x2003},
    {u"thinsp", 0x2009}, {u"copy", 0x00a9},   {u"reg", 0x00ae},    {u"trade", 0x2122},
    {u"sect", 0x00a7},   {u"para", 0x00b6},   {u"deg", 0x00b0},    {u"plusmn", 0x00b1},
    {u"times", 0x00d7},  {u"divide", 0x00f7}, {u"minus", 0x2212},  {u"middot", 0x00b7},
    {u"micro", 0x00b5},  {u"sup1", 0x00b9},   {u"sup2", 0x00b2},   {u"sup3", 0x00b3},
    {u"frac14", 0x00bc}, {u"frac12", 0x00bd}, {u"frac34", 0x00be}, {u"radic", 0x221a},
    {u"infin", 0x221e},  {u"asymp", 0x2248},  {u"ne", 0x2260},     {u"le", 0x2264},
    {u"ge", 0x2265},     {u"larr", 0x2190},   {u"rarr", 0x2192},   {u"harr", 0x2194},
    {u"ndash", 0x2013},  {u"mdash", 0x2014},  {u"hellip", 0x2026}, {u"bull", 0x2022},
    {u"lsquo", 0x2018},  {u"rsquo", 0x2019},  {u"ldquo", 0x201c},  {u"rdquo", 0x201d},
    {u"laquo", 0x00ab},  {u"raquo", 0x00bb},  {u"euro", 0x20ac},   {u"pound", 0x00a3},
    {u"alpha", 0x03b1},  {u"beta", 0x03b2},   {u"Delta", 0x0394},  {u"pi", 0x03c0},
    {u"mu", 0x03bc},     {u"Omega", 0x03a9},
};
// Must be at least the length of the longest name in the table (now "frac14" and others), or that
// name would stop matching.
constexpr std::size_t kLongestReferenceName = 6;

}  // namespace

char32_t ReadReference(std::u16string_view text, std::size_t& pos) {
    std::size_t at = pos + 1;
    if (at < text.size() && text[at] == u'#') {
        ++at;
        const bool hex = at < text.size() && (text[at] == u'x' || text[at] == u'X');
        if (hex) ++at;
        const std::size_t first = at;
        char32_t value = 0;
        while (at < text.size()) {
            const char16_t c = text[at];
            int digit;
            if (IsAsciiDigit(c)) {
                digit = c - u'0';
            } else if (hex && Lower(c) >= u'a' && Lower(c) <= u'f') {
                digit = Lower(c) - u'a' + 10;
            } else {
                break;
            }
            // Past the last code point the value only has to stay invalid.
            value = std::min<char32_t>(value * (hex ? 16 : 10) + digit, kMaxCodePoint + 1);
            ++at;
        }
        // No digits, as in "&#;" or "&#x;": pos has not moved yet, so only the '&' is taken.
        if (at == first) return text[pos++];
        // The semicolon is optional after a number, so "&#65 " gives 'A' and leaves the space; a
        // named reference needs it.
        if (at < text.size() && text[at] == u';') ++at;
        pos = at;
        // Zero, surrogates and values past the last code point are no characters, yet the whole
        // reference is consumed.
        if (value == 0 || value > kMaxCodePoint || (value >= 0xd800 && value <= 0xdfff)) {
            return kReplacement;
        }
        return value;
    }
    const std::size_t first = at;
    // The scan may take one character more than the longest name, so a longer word fails the
    // lookup, and a long run of letters after '&' is not read to its end.
    while (at < text.size() && at - first <= kLongestReferenceName &&
           (IsAsciiLetter(text[at]) || IsAsciiDigit(text[at]))) {
        ++at;
    }
    if (at < text.size() && text[at] == u';') {
        const std::u16string_view name = text.substr(first, at - first);
        for (const NamedReference& reference : kNamedReferences) {
            if (reference.name == name) {
                pos = at + 1;
                return reference.value;
            }
        }
    }
    return text[pos++];
}

}  // namespace ampliq::platform::help_text
