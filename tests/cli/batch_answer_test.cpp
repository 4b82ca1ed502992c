#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <random>
#include <string>

#include "cli/batch.h"
#include "cli/long_tokens.h"

namespace ampliq::cli {
namespace {

// Whatever the bytes of a line, its answer is one line of valid JSON: the
// eight fields and their numbers, or an error that names the line.
TEST(BatchAnswerTest, AnyLineGetsOneLineOfValidJson) {
    const std::string seeds[] = {
        R"({"fields": {"Rin": "50", "Pin": "0", "Rout": "1k", "Vout": "2"}, "actions": ["go-pin", "go-vout", "clear"]})",
        R"({"fields": {"Vin": "\u00e9\u0000\u001b", "PowerGain": "x"}, "actions": []})",
        R"({"actions": ["go-vin", "go-pout"], "fields": {"Rin": "-1E400", "Vin": "1E-400"}})",
    };
    // The fixed seed gives the same lines on each run. The plain remainder is used because the
    // standard fixes the generator's output but not that of its distributions.
    std::mt19937 random(20240607);
    for (int round = 0; round < 20000; ++round) {
        std::string line = seeds[round % std::size(seeds)];
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits; ++e) {
            // The position may equal the length: inserting there appends, replacing is skipped and
            // erasing removes nothing.
            const std::size_t at = random() % (line.size() + 1);
            const char byte = static_cast<char>(random() % 256);
            switch (random() % 3) {
                case 0:
                    line.insert(at, 1, byte);
                    break;
                case 1:
                    if (at < line.size()) line[at] = byte;
                    break;
                case 2:
                    // Removes 0 to 7 bytes, fewer at the end of the line.
                    line.erase(at, random() % 8);
                    break;
            }
        }
        // A line feed would make this two lines of input.
        if (line.find('\n') != std::string::npos) continue;

        std::string answer;
        const bool good = AppendBatchAnswer(answer, line, 7);
        ASSERT_TRUE(answer.ends_with('\n')) << line;
        // The first line feed is also the last character, so there is exactly one.
        ASSERT_EQ(answer.find('\n'), answer.size() - 1) << line;
        // With exceptions off, bad JSON gives a discarded value. The parser also rejects invalid
        // UTF-8, so random bytes may not be copied raw into the answer.
        const nlohmann::json parsed = nlohmann::json::parse(answer, nullptr, false);
        ASSERT_FALSE(parsed.is_discarded()) << line << "\n" << answer;
        if (good) {
            ASSERT_EQ(parsed.size(), 9u) << line;
            ASSERT_EQ(parsed["values"].size(), 8u) << line;
            for (const auto& [name, value] : parsed["values"].items()) {
                // JSON has no infinity or NaN, so null is allowed.
                EXPECT_TRUE(value.is_null() || value.is_number()) << name << " in " << answer;
            }
        } else {
            ASSERT_TRUE(parsed.contains("error")) << answer;
            EXPECT_TRUE(parsed["error"].get<std::string>().starts_with("line 7: ")) << answer;
        }
    }
}

struct LongInputCase {
    const char* name;
    std::string line;
    bool strict;
    // Written as it stands inside the JSON string, with quotes and backslashes escaped. Columns
    // count from 1: 19 characters before the number plus 1000 digits give 1019.
    std::string message;  // after "line 1: "
};

void PrintTo(const LongInputCase& c, std::ostream* os) {
    *os << c.name;
}

const std::string kLong(1000, '9');
// The dots come on top of the 64 characters. Both strings stand above the table because it is
// built from them, and objects in a file are initialised in order.
const std::string kShown = std::string(64, '9') + "...";

// Whatever produced a message, the parser or our own reader, it quotes at
// most 64 characters of the input.
const LongInputCase kLongInputCases[] = {
    {"NumberOverflow", R"({"fields": {"Rin": )" + kLong + "}}", false,
     "invalid JSON at column 1019: number overflow parsing '" + kShown + "'"},
    {"NumberOverflowAsAnAction", R"({"actions": [1)" + kLong + "]}", false,
     "invalid JSON at column 1014: number overflow parsing '1" + std::string(63, '9') + "...'"},
    // Past 1024 characters the parser is not asked: its message would
    // hold the number whole, several times over.
    {"VeryLongNumberAsAText", R"({"fields": {"Rin": )" + std::string(100000, '9') + "}}", false,
     "the text of field \\\"Rin\\\" must be a string"},
    {"VeryLongNumberAfterACase", "{} -" + std::string(100000, '9'), false,
     "invalid JSON at column 4: syntax error while parsing value - unexpected number literal; "
     "expected end of input"},
    {"ShortOverflowIsWhole", R"({"fields": {"Rin": 1e999}})", false,
     "invalid JSON at column 24: number overflow parsing '1e999'"},
    {"ControlCharacterAfterLongText", R"({"fields": {"Rin": ")" + kLong + "\x01\"}}", false,
     "invalid JSON at column 1021: syntax error while parsing value - invalid string: control "
     "character U+0001 (SOH) must be escaped to \\\\u0001"},
    {"LongFieldName", R"({"fields": {")" + kLong + R"(": "1"}})", false,
     "unknown field \\\"" + kShown +
         "\\\"; fields are Rin, Pin, Vin, Rout, Pout, Vout, PowerGain, VoltageGain"},
    {"StrictLongText", R"({"fields": {"Rin": "1)" + kLong + R"(x"}})", true,
     "Rin \\\"1" + std::string(63, '9') +
         "...\\\" is not a number with at most one suffix letter (K) in 19 characters; the "
         "window reads it as 2.0000E+018"},
};

class LongInputTest : public ::testing::TestWithParam<LongInputCase> {};

TEST_P(LongInputTest, MessageQuotesAtMost64Characters) {
    const LongInputCase& c = GetParam();
    std::string answer;
    EXPECT_FALSE(AppendBatchAnswer(answer, c.line, 1, c.strict));
    // The whole answer is compared, line feed included, so a longer quotation or any extra text
    // fails.
    EXPECT_EQ(answer, "{\"error\": \"line 1: " + c.message + "\"}\n");
}

INSTANTIATE_TEST_SUITE_P(BatchAnswerTest, LongInputTest, ::testing::ValuesIn(kLongInputCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A long token before a fault gets the answer a short one gets, at its own
// column, though the parser never sees the token whole.
TEST(LongTokenTest, SameAnswerAsAShortTokenAtItsOwnColumn) {
    using namespace std::string_literals;
    const std::string faults[] = {
        "\x01\"}}",
        "\x1f",
        "\\x\"}}",
        "\\u12g4\"}}",
        "\\uD800a\"}}",
        "\\uD800\\u0041\"}}",
        "\\uDC00\"}}",
        "\xC3(\"}}",
        "\xE0\x80\xAF\"}}",
        "\xED\xA0\x80\"}}",
        "\xF4\x90\x80\x80",
        "",  // the end of the line
        "\\u00e9\\uD83D\\uDE00\x02\"}}",
    };
    // A line whose string (a key, or a field's text) holds `letters`
    // letters, an escape and then the fault.
    const auto line = [](std::size_t letters, const std::string& fault, bool key) {
        std::string text = key ? "{\"fields\": {\"" : "{\"fields\": {\"Rin\": \"";
        text.append(letters, 'a').append("\\n").append(fault);
        return text;
    };
    const std::size_t kShort = 100, kLong = 5000;
    for (const bool key : {false, true}) {
        for (const std::string& fault : faults) {
            const std::string longLine = line(kLong, fault, key);
            ASSERT_TRUE(ShortenLongTokens(longLine)) << fault;
            std::string shortAnswer, longAnswer;
            EXPECT_FALSE(AppendBatchAnswer(shortAnswer, line(kShort, fault, key), 1));
            EXPECT_FALSE(AppendBatchAnswer(longAnswer, longLine, 1));
            // The column moves by the letters added.
            const std::size_t at = shortAnswer.find("column ");
            ASSERT_NE(at, std::string::npos) << shortAnswer;
            const std::size_t digits = shortAnswer.find(':', at) - (at + 7);
            const std::size_t column = std::stoul(shortAnswer.substr(at + 7, digits));
            shortAnswer.replace(at + 7, digits, std::to_string(column + kLong - kShort));
            EXPECT_EQ(longAnswer, shortAnswer) << ::testing::PrintToString(fault);
        }
    }
    // A long string that is whole is no fault: the line is read whole, up to
    // the first fault (here the character the text may not hold).
    const std::string whole = "{\"fields\": {\"Rin\": \"" + std::string(kLong, '1') +
                              "\\uD83D\\uDE00\", \"Pin\": \"x\x01\"}}";
    std::string answer;
    EXPECT_FALSE(AppendBatchAnswer(answer, whole, 1));
    EXPECT_NE(answer.find("has the character U+1F600"), std::string::npos) << answer;
    EXPECT_FALSE(ShortenLongTokens(whole));
}

TEST(Utf16InputTest, TheFirstLineSaysSoOnce) {
    using namespace std::string_literals;
    const struct {
        std::string firstLine;
        bool utf16;
    } cases[] = {
        {"\xFF\xFE{\0}\0"s, true},  // with the byte order mark, little-endian
        {"\xFE\xFF\0{\0}"s, true},  // big-endian
        {"{\0}\0"s, true},          // no mark
        {"\0{\0}"s, true},
        {"{\0"s, true},
        {"{}", false},
        {"{\"fields\": {\"Rin\": \"\\u0000\"}}", false},
        {"{\0\0\0"s, false},  // NUL bytes, but not UTF-16's pattern
        {"\0\0"s, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LooksLikeUtf16(c.firstLine), c.utf16) << ::testing::PrintToString(c.firstLine);
        std::string answer;
        AppendBatchAnswer(answer, c.firstLine, 1);
        EXPECT_EQ(answer.find("UTF-16") != std::string::npos, c.utf16) << answer;
    }
    // On later lines a NUL is a NUL.
    std::string answer;
    AppendBatchAnswer(answer, "{\0}\0"s, 2);
    EXPECT_EQ(answer.find("UTF-16"), std::string::npos) << answer;
}

}  // namespace
}  // namespace ampliq::cli
