// ampliq-cli --batch as a program that feeds it meets it: the real
// executable, JSON Lines in, exact answers out, the exit status, and
// answers that arrive while the input is still open.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>

#include "cli_answers.h"
#include "cli_process.h"

namespace ampliq::cli::testing {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;

// A worked example as one batch case, if its tokens type every field before
// the first click, as a case does.
std::optional<std::string> AsBatchCase(const WorkedExample& example) {
    // ordered_json keeps the keys in the order the tokens came; plain json would sort them by
    // name, and the case would no longer list its fields as the example types them.
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    nlohmann::ordered_json actions = nlohmann::ordered_json::array();
    for (const std::string& token : example.tokens) {
        // The first "=" splits the token and any later one belongs to the text: "Pin=a=b" gives
        // the field Pin the text "a=b", and "Rin==" gives Rin the text "=".
        const std::size_t equals = token.find('=');
        if (equals == std::string::npos) {
            actions.push_back(token);
        } else if (!actions.empty()) {
            // A case holds one set of fields and then a list of actions, so it cannot say that a
            // field is typed after a click. Such an example is left out of the batch.
            return std::nullopt;
        } else {
            // Assigning to a key that is already there replaces its text, so "Rin=1" followed by
            // "Rin=50" leaves the single key Rin with "50". Writing both would make a duplicate
            // key, which --batch answers with an error.
            fields[token.substr(0, equals)] = token.substr(equals + 1);
        }
    }
    // dump() without an indent writes no line breaks and escapes those inside strings, so the
    // added "\n" is the only one and the case stays on one line. It throws on text that is not
    // valid UTF-8, so the tokens must be UTF-8.
    return nlohmann::ordered_json{{"fields", fields}, {"actions", actions}}.dump() + "\n";
}

TEST(BatchTest, AnswersTheWorkedExamples) {
    std::string input;
    std::string expected;
    // The spans give the two tables one type, whatever the length of each array, so that one loop
    // can walk both.
    for (const std::span<const WorkedExample> examples :
         {std::span<const WorkedExample>(kWorkedExamples),
          std::span<const WorkedExample>(kCliExamples)}) {
        for (const WorkedExample& example : examples) {
            // Input and expected answer grow together or not at all. Adding one without the other
            // would shift every later answer against its case.
            if (const std::optional<std::string> line = AsBatchCase(example)) {
                input += *line;
                expected += JsonLine(example.after);
            }
        }
    }
    // Example 4 in one case: the output side is typed before the input
    // side's Go, which does not touch it.
    input += R"({"fields": {"Rin": "50", "Pin": "-10", "Rout": "1k", "Vout": "2"}, )"
             R"("actions": ["go-pin", "go-vout"]})"
             "\n";
    // -10 dBm is 0.0001 W, which in 50 ohms gives sqrt(8 * 50 * 0.0001) = 0.2 V peak to peak. 2 V
    // across 1000 ohms is 4 / 8000 = 0.0005 W, or -3.0 dBm. The gains follow: -3.0 - -10.0 = 7.0
    // dB and 20 * log10(2 / 0.2) = 20.0 dB.
    expected += JsonLine({"5.0000E+001", "-10.0", "2.0000E-001", "1.0000E+003", "-3.0",
                          "2.0000E+000", "7.0", "20.0"});

    const CliResult result = RunCli({"--batch"}, input);
    // One process answers the whole batch, so comparing the output as one string also checks the
    // number of answers and their order.
    EXPECT_EQ(WithoutValues(result.out), expected);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
}

TEST(BatchTest, BadLinesAreAnsweredWithTheirNumberAndTheRestGoesOn) {
    const std::string fieldList = "Rin, Pin, Vin, Rout, Pout, Vout, PowerGain, VoltageGain";
    const std::string input =
        "{\"fields\": {\"Rin\": \"50\", \"Pin\": \"0\"}, \"actions\": [\"go-pin\"]}\n"  // 1
        "\n"                                                                            // 2
        "  \t \r\n"                                                                     // 3
        "{\"fields\": {\"Rin\": \"50\"\n"                                               // 4
        "[\"go-pin\"]\n"                                                                // 5
        "{\"fields\": {\"Rn\": \"50\"}}\n"                                              // 6
        "{\"fields\": {\"Rin\": 50}}\n"                                                 // 7
        "{\"fields\": {\"Rin\": \"5\\u20ac\"}}\n"                                       // 8
        "{\"actions\": [\"go-pni\"]}\n"                                                 // 9
        "{\"actions\": \"go-pin\"}\n"                                                   // 10
        "{\"action\": []}\n"                                                            // 11
        "{\"fields\": {}, \"fields\": {}}\n"                                            // 12
        "{\"fields\": {\"Rin\": \"\xff\"}}\n"                                           // 13
        "\xc3\x28\n"                                                                    // 14
        "{} {}\n"                                                                       // 15
        "{\"fields\": {\"Rin\": \"1\\u0000K\"}, \"actions\": [\"GO-PIN\"]}\r\n"         // 16
        "{\"fields\": null}\n"                                                          // 17
        "{\"fields\": {\"rout\": \"50\"}, \"actions\": [\"go-pout\"]}";                 // 18
    const CliResult result = RunCli({"--batch"}, input);
    EXPECT_EQ(
        WithoutValues(result.out),
        JsonLine({"5.0000E+001", "0", "6.3246E-001", "", "", "", "", ""}) +
            "{\"error\": \"line 4: invalid JSON at column 24: syntax error while parsing object - "
            "unexpected end of input; expected '}'\"}\n"
            "{\"error\": \"line 5: a case must be a JSON object such as {\\\"fields\\\": "
            "{\\\"Rin\\\": \\\"50\\\", \\\"Pin\\\": \\\"0\\\"}, \\\"actions\\\": "
            "[\\\"go-pin\\\"]}\"}\n"
            "{\"error\": \"line 6: unknown field \\\"Rn\\\"; fields are " +
            fieldList +
            "\"}\n"
            "{\"error\": \"line 7: the text of field \\\"Rin\\\" must be a string\"}\n"
            "{\"error\": \"line 8: the text of field \\\"Rin\\\" has the character U+20AC; "
            "field texts take U+0000 to U+00FF only\"}\n"
            "{\"error\": \"line 9: unknown action \\\"go-pni\\\"; actions are go-pin, go-pout, "
            "go-vin, go-vout, clear\"}\n"
            "{\"error\": \"line 10: \\\"actions\\\" must be an array of action names\"}\n"
            "{\"error\": \"line 11: unknown key \\\"action\\\"; a case has \\\"fields\\\" and "
            "\\\"actions\\\"\"}\n"
            "{\"error\": \"line 12: duplicate key \\\"fields\\\"\"}\n"
            "{\"error\": \"line 13: invalid JSON at column 21: syntax error while parsing value - "
            "invalid string: ill-formed UTF-8 byte\"}\n"
            "{\"error\": \"line 14: invalid JSON at column 1: syntax error while parsing value - "
            "invalid literal\"}\n"
            "{\"error\": \"line 15: invalid JSON at column 4: syntax error while parsing value - "
            "unexpected '{'; expected end of input\"}\n" +
            JsonLine({"1.0000E+000", "", "8.9443E-002", "", "", "", "", ""}) +
            "{\"error\": \"line 17: \\\"fields\\\" must be an object of field texts\"}\n" +
            JsonLine({"", "", "", "5.0000E+001", "", "6.3246E-001", "", ""}));
    // Errors take the place of the answer on standard output, so that a reader can match them to
    // the lines it sent. Standard error stays empty.
    EXPECT_EQ(result.err, "");
    // One bad line is enough for status 1, even though the good lines after it were answered.
    EXPECT_EQ(result.status, 1);
}

// The "s" at the end of the joined literals makes a std::string of their full length. Without it
// the input would be measured up to the first NUL and only "{}" would be sent.
TEST(BatchTest, RawNulMakesTheLineBad) {
    // A parser that took the NUL for the end of the line would answer "{}".
    const CliResult result = RunCli({"--batch"},
                                    "{}\0garbage\n"
                                    "{\"fields\":{\"Rin\":\"50\"}}\0{\"fields\":{\"Rn\":1}}\n"
                                    "{\"fields\":{\"Rin\":\"5\0\"}}\n"
                                    "\0\n"
                                    "{\"fields\":{\"Rin\":\"50\"}}\n"s);
    const std::string advice = ": NUL byte; inside a string write it as \\\\u0000\"}\n";
    EXPECT_EQ(WithoutValues(result.out),
              "{\"error\": \"line 1: invalid JSON at column 3" + advice +
                  "{\"error\": \"line 2: invalid JSON at column 24" + advice +
                  "{\"error\": \"line 3: invalid JSON at column 20" + advice +
                  "{\"error\": \"line 4: invalid JSON at column 1" + advice +
                  JsonLine({"50", "", "", "", "", "", "", ""}));
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 1);
}

// A case of exactly `lineSize` bytes that types LongText(lineSize) into
// PowerGain.
constexpr std::string_view kLongCaseHead = R"({"fields": {"PowerGain": ")";
constexpr std::string_view kLongCaseTail = R"("}})";

// The frame around the text is 26 + 3 = 29 bytes, so a line of 16777216 bytes holds 16777187 times
// "x". lineSize must be at least 29: below that the unsigned subtraction wraps to a huge count.
std::string LongText(std::size_t lineSize) {
    return std::string(lineSize - kLongCaseHead.size() - kLongCaseTail.size(), 'x');
}

// The size leaves out the newline, which the caller adds.
std::string CaseOfSize(std::size_t lineSize) {
    return std::string(kLongCaseHead) + LongText(lineSize) + std::string(kLongCaseTail);
}

TEST(BatchTest, LinesOverSixteenMiBAreReadPastAndTheRunGoesOn) {
    constexpr std::size_t kLimit = 16 << 20;
    const std::string good = R"({"fields": {"Rin": "50"}})";
    const std::string input = good + "\n" +                     // 1
                              CaseOfSize(kLimit + 1) + "\n" +   // 2: just over
                              CaseOfSize(kLimit) + "\n" +       // 3
                              CaseOfSize(kLimit + (1 << 20)) +  // 4: over by many reads
                              "\n" + good + "\n" +              // 5
                              CaseOfSize(kLimit + 1);           // 6: the last, no newline
    const std::string tooLong =
        "longer than 16 MiB (16777216 bytes), the most a line may hold\"}\n";
    const std::string expected =
        JsonLine({"50", "", "", "", "", "", "", ""}) + "{\"error\": \"line 2: " + tooLong +
        JsonLine({"", "", "", "", "", "", LongText(kLimit), ""}) +
        "{\"error\": \"line 4: " + tooLong + JsonLine({"50", "", "", "", "", "", "", ""}) +
        "{\"error\": \"line 6: " + tooLong;

    const CliResult result = RunCli({"--batch"}, input);
    const std::string texts = WithoutValues(result.out);
    EXPECT_TRUE(texts == expected);  // too long to print on failure
    // These two checks say something useful when the comparison above fails: the lengths, and the
    // first 300 characters, which cover the first two answers and the start of the third.
    EXPECT_EQ(texts.size(), expected.size());
    EXPECT_EQ(texts.substr(0, 300), expected.substr(0, 300));
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 1);
}

TEST(BatchTest, MessagesQuoteAtMost64CharactersOfInput) {
    std::string e100;  // "é" a hundred times
    for (int i = 0; i < 100; ++i) e100 += "\xc3\xa9";
    const std::string input = "{\"" + std::string(65, 'k') + "\": 1}\n" + "{\"fields\": {\"" +
                              e100 + "\": \"1\"}}\n" + "{\"actions\": [\"" + std::string(64, 'a') +
                              "\"]}\n" + "{\"fields\": {\"" + std::string(1000, 'f') +
                              "\": \"1\"}}\n";
    const CliResult result = RunCli({"--batch"}, input);
    const std::string fields =
        "; fields are Rin, Pin, Vin, Rout, Pout, Vout, PowerGain, VoltageGain\"}\n";
    EXPECT_EQ(result.out, "{\"error\": \"line 1: unknown key \\\"" + std::string(64, 'k') +
                              "...\\\"; a case has \\\"fields\\\" and \\\"actions\\\"\"}\n"
                              "{\"error\": \"line 2: unknown field \\\"" +
                              e100.substr(0, 128) + "...\\\"" + fields +
                              "{\"error\": \"line 3: unknown action \\\"" + std::string(64, 'a') +
                              "\\\"; actions are go-pin, go-pout, go-vin, go-vout, clear\"}\n"
                              "{\"error\": \"line 4: unknown field \\\"" +
                              std::string(64, 'f') + "...\\\"" + fields);
    EXPECT_EQ(result.status, 1);
}

TEST(BatchTest, EmptyInputGivesNoAnswersAndSuccess) {
    // Blank lines are no cases, so nothing is printed and nothing has failed. --json is accepted
    // beside --batch.
    const CliResult result = RunCli({"--batch", "--json"}, "\n\n");
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.status, 0);
}

TEST(BatchTest, TextsAreLatin1BothWays) {
    const CliResult result = RunCli(
        {"--batch"}, R"({"fields": {"Vin": "\u00e9\u00ff\u00a0\u0080\u009f\u001b\u007f\"\\\t", )"
                     R"("Vout": "\u00c3\u00a9"}})"
                     "\n");
    // Characters from U+00A0 up come out as UTF-8, while U+007F to U+009F stay escaped like the
    // control characters. Vout holds the two characters U+00C3 and U+00A9, which must come out as
    // four bytes and not be joined into one "é".
    EXPECT_EQ(WithoutValues(result.out),
              "{\"Rin\": \"\", \"Pin\": \"\", "
              "\"Vin\": \"\xc3\xa9\xc3\xbf\xc2\xa0\\u0080\\u009f\\u001b\\u007f\\\"\\\\\\t\", "
              "\"Rout\": \"\", \"Pout\": \"\", \"Vout\": \"\xc3\x83\xc2\xa9\", "
              "\"PowerGain\": \"\", \"VoltageGain\": \"\"}\n");
    EXPECT_EQ(result.status, 0);
}

TEST(BatchTest, EveryByteSurvivesTheRoundTrip) {
    std::string text;  // U+0001 to U+00FF, as a JSON string holds them
    for (char32_t c = 1; c <= 0xff; ++c) {
        if (c < 0x80) {
            text += static_cast<char>(c);
        } else {
            // Two-byte UTF-8: U+00E9 becomes 0xc0 | 3 = 0xc3 and 0x80 | 0x29 = 0xa9.
            text += static_cast<char>(0xc0 | (c >> 6));
            text += static_cast<char>(0x80 | (c & 0x3f));
        }
    }
    const nlohmann::json input = {{"fields", {{"Pout", text}}}};
    // dump() escapes the line feed among the characters, so the case is still one line.
    const CliResult result = RunCli({"--batch"}, input.dump() + "\n");
    // Stops here on failure, as parse() below throws on output that is not JSON.
    ASSERT_EQ(result.status, 0);
    EXPECT_EQ(nlohmann::json::parse(result.out).at("Pout"), text);
}

TEST(BatchTest, StreamsLargeInputAcrossReadBoundaries) {
    std::string input;
    std::string expected;
    for (int i = 0; i < 30000; ++i) {
        // 7 digits and 13 lengths of trailing spaces repeat together only after 91 lines, so line
        // ends keep moving against any fixed read size. For i = 20 the text is "6" and seven
        // spaces, which must come back unchanged because no action rewrites Pin.
        const std::string pin =
            std::to_string(i % 7) + std::string(static_cast<std::size_t>(i % 13), ' ');
        input += R"({"fields": {"Rin": "50", "Pin": ")" + pin + R"("}})" + "\n";
        expected += JsonLine({"50", pin, "", "", "", "", "", ""});
    }
    const std::string longText(1 << 20, 'x');  // one line longer than any read
    input += R"({"fields": {"PowerGain": ")" + longText + "\"}}\n";
    expected += JsonLine({"", "", "", "", "", "", longText, ""});

    const CliResult result = RunCli({"--batch"}, input);
    const std::string texts = WithoutValues(result.out);
    EXPECT_TRUE(texts == expected);  // too long to print on failure
    EXPECT_EQ(texts.size(), expected.size());
    EXPECT_EQ(result.status, 0);
}

TEST(BatchTest, AnswersEachCaseWhileTheInputStaysOpen) {
    CliProcess cli({"--batch"});
    cli.Write(R"({"fields": {"Rin": "50", "Pin": "0"}, "actions": ["go-pin"]})"
              "\n");
    // The input is still open here. A program that held its answers back until the end of input
    // would leave ReadLine with nullopt after the 60 seconds.
    EXPECT_EQ(
        cli.ReadLine(60s),
        "{\"Rin\": \"5.0000E+001\", \"Pin\": \"0\", \"Vin\": \"6.3246E-001\", \"Rout\": \"\", "
        "\"Pout\": \"\", \"Vout\": \"\", \"PowerGain\": \"\", \"VoltageGain\": \"\", "
        "\"values\": {\"Rin\": 50, \"Pin\": 0, \"Vin\": 0.6324555383976964, \"Rout\": null, "
        "\"Pout\": null, \"Vout\": null, \"PowerGain\": null, \"VoltageGain\": null}}\n");
    cli.Write("{x\n");
    EXPECT_EQ(cli.ReadLine(60s),
              "{\"error\": \"line 2: invalid JSON at column 2: syntax error while parsing object "
              "key - invalid literal; expected string literal\"}\n");
    // Both answers were already read, so nothing may be left over. The status still remembers the
    // bad line, though it is known only once the input closes.
    const CliResult rest = cli.Finish();
    EXPECT_EQ(rest.out, "");
    EXPECT_EQ(rest.err, "");
    EXPECT_EQ(rest.status, 1);
}

// A file saved as UTF-16 (a byte order mark, every other byte NUL): one
// answer says so, not an error on every line.
TEST(BatchTest, Utf16InputGetsOneAnswerThatSaysSo) {
    using namespace std::string_literals;
    // The suffix "s" keeps the NULs, as the literal would otherwise end at the first one. The
    // bytes hold three line feeds, so reading them as UTF-8 lines would give several errors
    // instead of one.
    const CliResult result = RunCli({"--batch"}, "\xFF\xFE{\0}\0\n\0{\0}\0\n\0{\0}\0\n\0"s);
    EXPECT_EQ(result.out,
              "{\"error\": \"line 1: the input is UTF-16; --batch reads UTF-8, one JSON case a "
              "line\"}\n");
    EXPECT_EQ(result.status, 1);
}

}  // namespace
}  // namespace ampliq::cli::testing
