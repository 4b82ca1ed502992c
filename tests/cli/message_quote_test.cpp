/*
 * Checks how text is quoted and shortened for messages. The limit is 64 characters of the source,
 * not of the output: a byte shown as an escape counts once, and so does a multi-byte UTF-8
 * character. Text at the limit stays whole; one character more brings three dots before the
 * closing quote.
 */
#include "cli/message_quote.h"

#include <gtest/gtest.h>

#include <string>

namespace ampliq::cli {
namespace {

const std::string k64(64, 'a');
const std::string kE64 = [] {
    std::string e;  // "é" 64 times: 128 bytes
    for (int i = 0; i < 64; ++i) e += "\xc3\xa9";
    return e;
}();

// Built by appending: GCC 12's -Wrestrict misreads `"\"" + text` here.
std::string Quoted(const std::string& inner, const char* end = "\"") {
    std::string quoted = "\"";
    quoted += inner;
    quoted += end;
    return quoted;
}

TEST(QuoteForMessageTest, EscapesBytesAndCutsAt64) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "\"\""},
        {"Rn=50", "\"Rn=50\""},
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"caf\xe9\x01", "\"caf\\xe9\\x01\""},
        {k64, Quoted(k64)},
        {k64 + "b", Quoted(k64, "...\"")},
        // Each byte is a character, however it is shown.
        {std::string(100, '\xff'), Quoted(
                                       [] {
                                           std::string shown;
                                           for (int i = 0; i < 64; ++i) shown += "\\xff";
                                           return shown;
                                       }(),
                                       "...\"")},
    };
    for (const auto& [bytes, quoted] : cases) EXPECT_EQ(QuoteForMessage(bytes), quoted) << bytes;
}

TEST(QuoteUtf8ForMessageTest, CountsCharactersNotBytes) {
    EXPECT_EQ(QuoteUtf8ForMessage("Rn"), "\"Rn\"");
    EXPECT_EQ(QuoteUtf8ForMessage(kE64), Quoted(kE64));
    // The euro sign is the 65th character, so all three of its bytes go and none is left as a
    // fragment.
    EXPECT_EQ(QuoteUtf8ForMessage(kE64 + "\xe2\x82\xac"), Quoted(kE64, "...\""));
    EXPECT_EQ(QuoteUtf8ForMessage(k64 + k64), Quoted(k64, "...\""));
}

TEST(CutQuotedPartsTest, EachQuotedPartAtMost64) {
    const std::string digits(1000, '9');
    // The count starts afresh in each quoted part, so the full 64 letters after a shortened part
    // survive. A quote left open is shortened too, but gets no closing quote.
    const std::pair<std::string, std::string> cases[] = {
        {"no quotes at all", "no quotes at all"},
        {"unexpected '{'; expected '}'", "unexpected '{'; expected '}'"},
        {"number overflow parsing '" + digits + "'",
         "number overflow parsing '" + std::string(64, '9') + "...'"},
        {"'" + digits + "' and '" + k64 + "'",
         "'" + std::string(64, '9') + "...' and '" + k64 + "'"},
        {"left open '" + digits, "left open '" + std::string(64, '9') + "..."},
        {"''", "''"},
    };
    for (const auto& [message, cut] : cases) EXPECT_EQ(CutQuotedParts(message), cut);
}

}  // namespace
}  // namespace ampliq::cli
