/*
 * Checks JSON text in both directions: bytes or UTF-8 appended as quoted strings, doubles appended
 * as numbers, and decoded JSON text turned back into Latin-1 bytes. The two small wrappers start
 * from an empty string, so what they return is exactly what one append adds, quotes included.
 * nlohmann's parser serves as an independent reader, while literal expectations pin the spelling,
 * which a parser would not notice.
 */
#include "cli/json_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

namespace ampliq::cli {
namespace {

std::string Latin1Json(std::string_view bytes) {
    std::string out;
    AppendJsonLatin1(out, bytes);
    return out;
}

std::string Utf8Json(std::string_view text) {
    std::string out;
    AppendJsonUtf8(out, text);
    return out;
}

// The UTF-8 of the character U+00bb for each byte b.
std::string Utf8OfLatin1(std::string_view bytes) {
    std::string utf8;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            utf8 += c;
        } else {
            // Two-byte form: 0xe9 gives 0xc0 | 3 = 0xc3 here, then 0x80 | 0x29 = 0xa9 below.
            utf8 += static_cast<char>(0xc0 | (b >> 6));
            utf8 += static_cast<char>(0x80 | (b & 0x3f));
        }
    }
    return utf8;
}

TEST(JsonLatin1Test, EveryByteIsItsCharacter) {
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        const std::string json = Latin1Json(byte);
        EXPECT_EQ(nlohmann::json::parse(json).get<std::string>(), Utf8OfLatin1(byte)) << b;
        // Plain printable text: no raw control character of either range.
        for (std::size_t i = 0; i < json.size(); ++i) {
            const auto c = static_cast<unsigned char>(json[i]);
            EXPECT_TRUE(c >= 0x20 && c != 0x7f) << b;
            // U+0080 to U+009f are encoded as 0xc2 followed by 0x80 to 0x9f, so a smaller second
            // byte would be a raw control character.
            if (c == 0xc2) {
                EXPECT_GE(static_cast<unsigned char>(json[i + 1]), 0xa0) << b;
            }
        }
    }
}

TEST(JsonLatin1Test, Escapes) {
    EXPECT_EQ(Latin1Json(""), R"("")");
    EXPECT_EQ(Latin1Json("5.0000E+001"), R"("5.0000E+001")");
    EXPECT_EQ(Latin1Json("\"\\/"), R"("\"\\/")");
    EXPECT_EQ(Latin1Json("\b\f\n\r\t"), R"("\b\f\n\r\t")");
    // The length is passed because the leading NUL would otherwise end the text at once.
    EXPECT_EQ(Latin1Json(std::string("\0\x1b\x7f\x80\x9f", 5)),
              R"("\u0000\u001b\u007f\u0080\u009f")");
    EXPECT_EQ(Latin1Json("\xa0\xe9\xff"), "\"\xc2\xa0\xc3\xa9\xc3\xbf\"");
}

TEST(JsonUtf8Test, WellFormedTextPassesAndIllFormedBecomesReplacement) {
    EXPECT_EQ(Utf8Json("unknown field \"R\xc3\xafn\""), "\"unknown field \\\"R\xc3\xafn\\\"\"");
    EXPECT_EQ(Utf8Json("\xe2\x82\xac \xf0\x9f\x98\x80"), "\"\xe2\x82\xac \xf0\x9f\x98\x80\"");
    // The bytes c2 85 are well-formed UTF-8 for U+0085, yet it is escaped like the other control
    // characters.
    EXPECT_EQ(Utf8Json("\x1b\xc2\x85\x7f"), R"("\u001b\u0085\u007f")");
    // A lone continuation byte, a truncated sequence, an overlong form, a
    // surrogate, a code above U+10FFFF, and bytes that never occur.
    EXPECT_EQ(Utf8Json("\x80"), R"("\ufffd")");
    // Each ill-formed byte gets a replacement of its own, so two bytes give two, not one for the
    // whole sequence.
    EXPECT_EQ(Utf8Json("\xe2\x82"), R"("\ufffd\ufffd")");
    EXPECT_EQ(Utf8Json("\xc0\xaf"), R"("\ufffd\ufffd")");
    EXPECT_EQ(Utf8Json("\xed\xa0\x80"), R"("\ufffd\ufffd\ufffd")");
    EXPECT_EQ(Utf8Json("\xf4\x90\x80\x80"), R"("\ufffd\ufffd\ufffd\ufffd")");
    // The literal is split because "b" is a hex digit and would be read as part of \xff.
    EXPECT_EQ(Utf8Json("a\xfe\xff"
                       "b"),
              R"("a\ufffd\ufffdb")");
}

TEST(JsonNumberTest, ShortestRoundTripOrNull) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const std::pair<std::optional<double>, std::string_view> cases[] = {
        {0.1, "0.1"},
        {50.0, "50"},
        {-0.0, "-0"},
        {0.19908109506236915, "0.19908109506236915"},
        {1e20, "1e+20"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {4.9e-324, "5e-324"},
        {-2.2250738585072014e-308, "-2.2250738585072014e-308"},
        {kInfinity, "null"},
        {-kInfinity, "null"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
        {std::nullopt, "null"},
    };
    for (const auto& [value, expected] : cases) {
        std::string out;
        AppendJsonNumber(out, value);
        EXPECT_EQ(out, expected);
        const nlohmann::json parsed = nlohmann::json::parse(out);
        if (parsed.is_number()) {
            // A number comes only from a case that holds a value, so the dereference is valid. -0
            // and 0 compare equal, so only the text check above guards the sign.
            EXPECT_EQ(parsed.get<double>(), *value) << out;
        }
    }
}

TEST(BytesFromJsonTextTest, TakesLatin1AndRefusesTheRest) {
    std::string bytes;
    char32_t rejected = 0;
    ASSERT_TRUE(BytesFromJsonText("a\xc2\x80\xc3\xa9\xc3\xbf", bytes, rejected));
    EXPECT_EQ(bytes, "a\x80\xe9\xff");
    ASSERT_TRUE(BytesFromJsonText(std::string_view("\0x", 2), bytes, rejected));
    EXPECT_EQ(bytes, std::string_view("\0x", 2));

    // c4 80 is U+0100, the first character that does not fit in one byte.
    EXPECT_FALSE(BytesFromJsonText("ok\xc4\x80", bytes, rejected));
    EXPECT_EQ(rejected, U'\u0100');
    EXPECT_FALSE(BytesFromJsonText("\xf0\x9f\x98\x80", bytes, rejected));
    EXPECT_EQ(rejected, U'\U0001F600');
    // A truncated sequence has no character to report, so U+FFFD stands in for it.
    EXPECT_FALSE(BytesFromJsonText("\xc3", bytes, rejected));
    EXPECT_EQ(rejected, U'\uFFFD');
}

}  // namespace
}  // namespace ampliq::cli
