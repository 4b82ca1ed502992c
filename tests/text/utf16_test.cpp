// The one encoder: code points at the edges of each UTF-8 length and of
// the surrogate pair, and UTF-16 with surrogates alone.
#include "text/utf16.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "text/utf8.h"

namespace ampliq::text {
namespace {

TEST(AppendUtf8Test, EachLengthAtItsEdges) {
    const struct {
        char32_t c;
        std::string_view utf8;
    } cases[] = {
        {0x00, std::string_view("\0", 1)},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0xFF, "\xC3\xBF"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0xFFFD, "\xEF\xBF\xBD"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x1F600, "\xF0\x9F\x98\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
    };
    for (const auto& [c, utf8] : cases) {
        // Appended, not overwritten.
        std::string out = "x";
        AppendUtf8(out, c);
        EXPECT_EQ(out.substr(0, 1), "x");
        EXPECT_EQ(out.substr(1), utf8) << std::hex << static_cast<unsigned>(c);
        // And the decoder reads it back as one character.
        const Utf8Char back = DecodeUtf8Char(utf8);
        EXPECT_EQ(back.value, c);
        EXPECT_EQ(back.length, utf8.size());
    }
}

TEST(AppendUtf16Test, PairsBeyondTheBasicPlane) {
    const struct {
        char32_t c;
        std::u16string_view utf16;
    } cases[] = {
        {0x41, u"A"},
        {0xFFFF, u"\xFFFF"},
        {0x10000, u"\xD800\xDC00"},
        {0x1F600, u"\xD83D\xDE00"},
        {0x10FFFF, u"\xDBFF\xDFFF"},
    };
    for (const auto& [c, utf16] : cases) {
        std::u16string out;
        AppendUtf16(out, c);
        EXPECT_EQ(out, utf16) << std::hex << static_cast<unsigned>(c);
    }
}

TEST(Utf8FromUtf16Test, PairsAreOneCharacterAndLoneSurrogatesAreReplaced) {
    const struct {
        std::u16string_view utf16;
        std::string_view utf8;
    } cases[] = {
        {u"", ""},
        {u"Ohm \u03A9", "Ohm \xCE\xA9"},
        {u"\u00B5V", "\xC2\xB5V"},
        {std::u16string_view(u"a\0b", 3), std::string_view("a\0b", 3)},
        {u"\U0001F600!", "\xF0\x9F\x98\x80!"},
        // A surrogate alone: high at the end, high before text, low alone,
        // low before high (two), high before a pair.
        {u"a\xD83D", "a\xEF\xBF\xBD"},
        {u"\xD83D!", "\xEF\xBF\xBD!"},
        {u"\xDE00", "\xEF\xBF\xBD"},
        {u"\xDE00\xD83D", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {u"\xD83D\xD83D\xDE00", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
    };
    for (const auto& [utf16, utf8] : cases) {
        EXPECT_EQ(Utf8FromUtf16(utf16), utf8);
    }
}

TEST(Utf16FromUtf8Test, CharactersAndOneReplacementPerIllFormedPart) {
    const struct {
        std::string_view utf8;
        std::u16string_view utf16;
    } cases[] = {
        {"", u""},
        {"Ohm \xCE\xA9", u"Ohm \u03A9"},
        {"\xF0\x9F\x98\x80!", u"\U0001F600!"},
        {"caf\xE9", u"caf\xFFFD"},
        {"\xE2\x82"
         "A",
         u"\xFFFD"
         "A"},
        {"\xE0\x80\xAF", u"\xFFFD\xFFFD\xFFFD"},
    };
    for (const auto& [utf8, utf16] : cases) {
        EXPECT_EQ(Utf16FromUtf8(utf8), utf16) << utf8;
    }
    // Every code point there is, and back.
    std::u16string all;
    for (char32_t c = 1; c <= 0x10FFFF; c = c == 0xD7FF ? 0xE000 : c + 1) AppendUtf16(all, c);
    EXPECT_EQ(Utf16FromUtf8(Utf8FromUtf16(all)), all);
}

}  // namespace
}  // namespace ampliq::text
