// Single-byte texts: UTF-8 and UTF-16 brought down to ISO 8859-1, the way
// back, and the copy into a caller's buffer.
#include "text/latin1.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

namespace ampliq::text {
namespace {

TEST(Latin1FromUtf8Test, KeepsWhatLatin1HasAndMarksTheRest) {
    const struct {
        const char* name;
        std::string utf8;
        std::string latin1;
    } cases[] = {
        {"ascii", "&About Ampliq...", "&About Ampliq..."},
        {"two-byte in range", "\xC2\xB5V 100\xC2\xB0", "\xB5V 100\xB0"},
        {"outside Latin-1", "Ohm \xCE\xA9", "Ohm ?"},
        {"three-byte",
         "a\xE2\x88\x92"
         "b",
         "a?b"},
        {"four-byte is one character", "\xF0\x9F\x98\x80!", "?!"},
        {"stray continuation byte",
         "a\x80"
         "b",
         "a?b"},
        {"cut short at the end", "a\xC3", "a?"},
        {"cut short before ASCII", "\xE2\x88z", "?z"},
        {"overlong NUL",
         "a\xC0\x80"
         "b",
         "a??b"},
        {"overlong slash, three bytes", "\xE0\x80\xAF", "?"},
        {"beyond Unicode", "\xF5\x80\x80\x80", "????"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Latin1FromUtf8(c.utf8), c.latin1) << c.name;
    }
}

TEST(Latin1FromUtf16Test, KeepsWhatLatin1HasAndMarksEachCharacterOnce) {
    using Case = std::pair<std::u16string_view, std::string_view>;
    const Case cases[] = {
        {u"&About Ampliq...", "&About Ampliq..."},
        {u"\u00B5V 100\u00B0 \u00FF", "\xB5V 100\xB0 \xFF"},
        {u"\u0100", "?"},  // the first past Latin-1
        {u"Ohm \u03A9", "Ohm ?"},
        {std::u16string_view(u"a\0b", 3), std::string_view("a\0b", 3)},
        // A surrogate pair is one character.
        {u"\U0001F600!", "?!"},
        {u"\U0001F600\U0010FFFF", "??"},
        // A surrogate alone: at the end, before text, a low one, a low one
        // before a high one, a high one before a pair.
        {u"a\xD83D", "a?"},
        {u"\xD83D!", "?!"},
        {u"\xDE00!", "?!"},
        {u"\xDE00\xD83D", "??"},
        {u"\xD83D\xD83D\xDE00", "??"},
    };
    for (const auto& [utf16, latin1] : cases) {
        EXPECT_EQ(Latin1FromUtf16(utf16), latin1) << "expected " << latin1;
    }
}

TEST(Utf8FromLatin1Test, EachByteIsItsCharacter) {
    EXPECT_EQ(Utf8FromLatin1("Ampliq"), "Ampliq");
    EXPECT_EQ(Utf8FromLatin1("Amp\xE8re"), "Amp\xC3\xA8re");
    EXPECT_EQ(Utf8FromLatin1("\x80\xBF\xC0\xFF"), "\xC2\x80\xC2\xBF\xC3\x80\xC3\xBF");
    // Every byte, and back.
    std::string all;
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(Latin1FromUtf8(Utf8FromLatin1(all)), all);
}

TEST(CopyOutTest, CopiesWhatFitsAndAlwaysTerminates) {
    char buffer[6] = "xxxxx";
    EXPECT_EQ(CopyOut("Ampliq", buffer, 6), 5);
    EXPECT_STREQ(buffer, "Ampli");
    EXPECT_EQ(CopyOut("", buffer, 6), 0);
    EXPECT_STREQ(buffer, "");
    buffer[0] = 'x';
    EXPECT_EQ(CopyOut(std::string_view(), buffer, 6), 0) << "a view with no data";
    EXPECT_STREQ(buffer, "");
    buffer[0] = 'x';
    EXPECT_EQ(CopyOut("Ampliq", buffer, 1), 0);
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(CopyOut("Ampliq", buffer, 0), 0);
    EXPECT_EQ(CopyOut("Ampliq", nullptr, 6), 0);
}

}  // namespace
}  // namespace ampliq::text
