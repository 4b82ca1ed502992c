// ampliq-cli as a user meets it: the real executable, its exact output on
// standard output and standard error, and its exit status.
#include <ampliq/version.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "cli_answers.h"
#include "cli_process.h"
#include "tests/common/beyond_ascii_examples.h"

namespace ampliq::cli::testing {
namespace {

using namespace std::chrono_literals;

// The three tables instantiated below share this fixture, so each example runs through the same
// check.
class WorkedExampleTest : public ::testing::TestWithParam<WorkedExample> {};

TEST_P(WorkedExampleTest, JsonShowsTheFieldsTheWindowWould) {
    const WorkedExample& example = GetParam();
    // Every token is passed as an argument of its own, so the spaces in "VoltageGain= x " reach
    // the program and must show up in its answer.
    std::vector<std::string> arguments = {"--json"};
    arguments.insert(arguments.end(), example.tokens.begin(), example.tokens.end());
    const CliResult result = RunCli(arguments);
    // The numbers are cut out here; JsonValuesTest checks them.
    EXPECT_EQ(WithoutValues(result.out), JsonLine(example.after));
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
}

// GoogleTest builds the test's name from example.name, which must therefore be unique within its
// table and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(CliTest, WorkedExampleTest, ::testing::ValuesIn(kWorkedExamples),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Tokens, WorkedExampleTest, ::testing::ValuesIn(kCliExamples),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(BeyondAscii, WorkedExampleTest,
                         ::testing::ValuesIn(ampliq::testing::kBeyondAsciiExamples),
                         [](const auto& info) { return std::string(info.param.name); });

// Texts are padded to 11 characters, the length of "5.0000E+001", so that the units line up below
// each other.
TEST(PeopleLayoutTest, ShowsTheWindowWithLabelsAndUnits) {
    const CliResult result = RunCli(kExample4);
    EXPECT_EQ(result.out,
              "Rin = 5.0000E+001 ohms    Rout = 1.0000E+003 ohms\n"
              "Pin = -10.0       dBm     Pout = -3.0        dBm\n"
              "Vin = 2.0000E-001 p-p     Vout = 2.0000E+000 p-p\n"
              "\n"
              "            Power Gain = 7.0         dB\n"
              "          Voltage Gain = 20.0        dB\n");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
}

// The columns keep their 11 characters even when every text is empty, so the units stand where
// they do in a filled panel.
TEST(PeopleLayoutTest, NoTokensShowTheEmptyPanel) {
    const CliResult result = RunCli({});
    EXPECT_EQ(result.out,
              "Rin =             ohms    Rout =             ohms\n"
              "Pin =             dBm     Pout =             dBm\n"
              "Vin =             p-p     Vout =             p-p\n"
              "\n"
              "            Power Gain =             dB\n"
              "          Voltage Gain =             dB\n");
    EXPECT_EQ(result.status, 0);
}

// 1E20 is shown as 21 digits and ".0", 23 characters, so the left column grows by 12 while the
// right one keeps its 11. The gain lines move right by 6, half of that, to stay centred. Vin is
// beyond what a double holds and shows as infinity.
TEST(PeopleLayoutTest, LongTextWidensItsColumn) {
    const CliResult result = RunCli({"Rin=50", "Pin=1E20", "go-pin"});
    EXPECT_EQ(result.out,
              "Rin = 5.0000E+001             ohms    Rout =             ohms\n"
              "Pin = 100000000000000000000.0 dBm     Pout =             dBm\n"
              "Vin = 1.#INFE+000             p-p     Vout =             p-p\n"
              "\n"
              "                  Power Gain =             dB\n"
              "                Voltage Gain =             dB\n");
}

TEST(JsonOutputTest, NoTokensGiveTheEmptyPanel) {
    const CliResult result = RunCli({"--json"});
    // Compared whole, without WithoutValues, to pin the place of the "values" object and that an
    // empty text gives null, not 0.
    EXPECT_EQ(
        result.out,
        "{\"Rin\": \"\", \"Pin\": \"\", \"Vin\": \"\", \"Rout\": \"\", \"Pout\": \"\", "
        "\"Vout\": \"\", \"PowerGain\": \"\", \"VoltageGain\": \"\", \"values\": {\"Rin\": null, "
        "\"Pin\": null, \"Vin\": null, \"Rout\": null, \"Pout\": null, \"Vout\": null, "
        "\"PowerGain\": null, \"VoltageGain\": null}}\n");
    EXPECT_EQ(result.status, 0);
}

struct ValuesCase {
    const char* name;
    std::vector<std::string> tokens;
    std::string values;  // the "values" object, in the order of the fields
};

// GoogleTest finds this through the argument's namespace and prints the name when a case fails.
// Without it the struct would be shown as raw bytes.
void PrintTo(const ValuesCase& values, std::ostream* os) {
    *os << values.name;
}

// The first case tells the two sources of the power gain apart: from the unrounded numbers it
// would be -3.0103 - -10.04 = 7.0297, from the shown texts it is 7. In the third, 1E400 overflows
// and becomes null while 1E-400 underflows to 0, and 4.9e-324 comes back as 5e-324, the shortest
// text for the smallest double.
const ValuesCase kValuesCases[] = {
    // Rounded for the display, whole in the values; the gains read the
    // texts just shown, as the window does (-3.0 - -10.0 is 7 exactly).
    {"ResultsUnrounded",
     {"Rin=50", "Pin=-10.04", "go-pin", "Rout=1k", "Vout=2", "go-vout"},
     R"({"Rin": 50, "Pin": -10.04, "Vin": 0.19908109506236915, "Rout": 1000, )"
     R"("Pout": -3.010300082076912, "Vout": 2, "PowerGain": 7, )"
     R"("VoltageGain": 20.04004810689471})"},
    // A typed text stands for what the window reads it as (4K7 stops at
    // the K); empty is null.
    {"TypedTextsAsTheWindowReadsThem",
     {"Rin=4K7", "Vin=500mV", "Pin=abc", "Pout=-0", "Vout=1Vrms"},
     R"({"Rin": 4000, "Pin": 0, "Vin": 0.5, "Rout": null, "Pout": -0, "Vout": 0.001, )"
     R"("PowerGain": null, "VoltageGain": null})"},
    // "1.#INFE+000" and a typed 1E400 have no JSON number.
    {"NotFiniteIsNull",
     {"Rin=50", "Pin=1E20", "go-pin", "Rout=1E400", "Pout=1E-400", "Vout=4.9e-324"},
     R"({"Rin": 50, "Pin": 1e+20, "Vin": null, "Rout": null, "Pout": 0, "Vout": 5e-324, )"
     R"("PowerGain": null, "VoltageGain": null})"},
    {"ClearLeavesNoValues",
     {"Rin=50", "Pin=0", "go-pin", "clear"},
     R"({"Rin": null, "Pin": null, "Vin": null, "Rout": null, "Pout": null, "Vout": null, )"
     R"("PowerGain": null, "VoltageGain": null})"},
};

class JsonValuesTest : public ::testing::TestWithParam<ValuesCase> {};

TEST_P(JsonValuesTest, NumbersBesideTheTexts) {
    const ValuesCase& values = GetParam();
    std::vector<std::string> arguments = {"--json"};
    arguments.insert(arguments.end(), values.tokens.begin(), values.tokens.end());
    const CliResult result = RunCli(arguments);
    const std::string texts = WithoutValues(result.out);
    // The next check puts the values in front of the last two characters, which works only if
    // these are the closing "}\n".
    ASSERT_TRUE(texts.ends_with("}\n")) << result.out;
    // The expected line is the program's own texts with the "values" object put back before the
    // closing brace. This pins the numbers and their place; a wrong text would not fail here.
    EXPECT_EQ(result.out,
              texts.substr(0, texts.size() - 2) + ", \"values\": " + values.values + "}\n");
    EXPECT_EQ(result.status, 0);
}

INSTANTIATE_TEST_SUITE_P(CliTest, JsonValuesTest, ::testing::ValuesIn(kValuesCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An argument that is not UTF-8 keeps its bytes, each its own character.
TEST(JsonOutputTest, EscapesControlCharactersAndMapsHighBytesToLatin1) {
    const CliResult result = RunCli({"--json", "Rin=\"\\/", "Pin=\t\n\r\b\f", "Vin=\x01\x1f\x7f",
                                     "Rout=\x80\x9f", "Pout=\xa0\xe9\xff", "Vout=caf\xc3\xa9"});
    // Vout's bytes c3 a9 are valid UTF-8 and stand for one "é". Pout's a0 e9 ff are not, so each
    // byte becomes the character of that number, and its e9 also comes out as "é". The slash in
    // Rin is not escaped.
    EXPECT_EQ(WithoutValues(result.out),
              "{\"Rin\": \"\\\"\\\\/\", \"Pin\": \"\\t\\n\\r\\b\\f\", "
              "\"Vin\": \"\\u0001\\u001f\\u007f\", \"Rout\": \"\\u0080\\u009f\", "
              "\"Pout\": \"\xc2\xa0\xc3\xa9\xc3\xbf\", \"Vout\": \"caf\xc3\xa9\", "
              "\"PowerGain\": \"\", \"VoltageGain\": \"\"}\n");
    EXPECT_EQ(result.status, 0);
}

TEST(VersionTest, NamesTheProgramAndTheBuildVersion) {
    const CliResult result = RunCli({"--version"});
    // AMPLIQ_VERSION is a string literal that the compiler joins to its neighbours, so the test
    // follows the header when the version changes.
    EXPECT_EQ(result.out, "ampliq-cli " AMPLIQ_VERSION "\n");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
}

TEST(HelpTest, ListsFieldsActionsSuffixesAndExamples) {
    for (const char* option : {"--help", "-h", "-?", "/?", "/help"}) {
        // Help wins over everything around it: "--bogus" alone would be an unknown option with
        // status 2, and "Rin=1" shows no panel.
        const CliResult result = RunCli({"Rin=1", option, "--bogus"});
        EXPECT_TRUE(result.out.starts_with("Usage: ampliq-cli [--json] [--strict] TOKEN...\n"));
        // Looks for pieces and not for the whole text, so the help can be reworded as long as
        // these stay in it.
        for (const char* word :
             {"Rin", "Pin", "Vin", "Rout", "Pout", "Vout", "PowerGain", "VoltageGain", "go-pin",
              "go-pout", "go-vin", "go-vout", "clear", "K = kilo-ohms", "M is milli, not mega",
              "--batch", "--json", "16 MiB", "ampliq-cli Rin=50 Pin=-10 go-pin\n"}) {
            EXPECT_NE(result.out.find(word), std::string::npos) << word;
        }
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.status, 0);
    }
}

struct BadArguments {
    const char* name;
    std::vector<std::string> arguments;
    std::string message;
};

void PrintTo(const BadArguments& bad, std::ostream* os) {
    *os << bad.name;
}

// These two must stay above kBadArguments. Globals of one file are constructed from top to bottom,
// and the table joins these strings into its messages while it is being built.
const std::string kFieldList = "Rin, Pin, Vin, Rout, Pout, Vout, PowerGain, VoltageGain";
const std::string kActionList = "go-pin, go-pout, go-vin, go-vout, clear";

// Messages are exact, with their newline. When several arguments are wrong the first is named:
// "bad" and not "worse", Rin's "1M" and not Pin's "10K". Bytes that could break the line or the
// quotes are escaped, so a line feed shows as \x0a. The letters that strict accepts depend on the
// field: K for Rin, but M, U or N for Vin.
const BadArguments kBadArguments[] = {
    {"UnknownOption",
     {"Rin=1", "--jsn"},
     "ampliq-cli: unknown option \"--jsn\"; options are --json, --strict, --batch, --help, "
     "--version\n"},
    {"SingleDash",
     {"-"},
     "ampliq-cli: unknown option \"-\"; options are --json, --strict, --batch, --help, "
     "--version\n"},
    {"UnknownField",
     {"Rn=50"},
     "ampliq-cli: unknown field \"Rn\" in \"Rn=50\"; fields are " + kFieldList + "\n"},
    {"LabelIsNoFieldName",
     {"Power Gain=1"},
     "ampliq-cli: unknown field \"Power Gain\" in \"Power Gain=1\"; fields are " + kFieldList +
         "\n"},
    {"FieldWithoutText",
     {"Vout"},
     "ampliq-cli: field token \"Vout\" has no \"=\"; write Vout=TEXT\n"},
    {"UnknownAction",
     {"go-pni"},
     "ampliq-cli: unknown token \"go-pni\"; expected FIELD=TEXT (" + kFieldList +
         ") or an action (" + kActionList + ")\n"},
    {"EmptyArgument",
     {""},
     "ampliq-cli: unknown token \"\"; expected FIELD=TEXT (" + kFieldList + ") or an action (" +
         kActionList + ")\n"},
    {"BytesInTheTokenStayOnOneLine",
     {"go\n\xff\"pin"},
     "ampliq-cli: unknown token \"go\\x0a\\xff\\\"pin\"; expected FIELD=TEXT (" + kFieldList +
         ") or an action (" + kActionList + ")\n"},
    {"BatchWithTokens",
     {"--batch", "rin=50"},
     "ampliq-cli: --batch reads its cases from standard input and takes no tokens, but got "
     "\"rin=50\"; run either --batch or [--json] [--strict] TOKEN...\n"},
    {"StrictRefusesATextTheWindowReadsInPart",
     {"Rin=50", "Vin=1Vrms", "go-vin", "--strict"},
     "ampliq-cli: Vin \"1Vrms\" is not a number with at most one suffix letter (M, U or N) in "
     "19 characters; the window reads it as 1.0000E-003\n"},
    {"StrictNamesTheFirstLooseText",
     {"--strict", "Rin=1M", "Pin=10K", "go-pin"},
     "ampliq-cli: Rin \"1M\" is not a number with at most one suffix letter (K) in 19 "
     "characters; the window reads it as 1.0000E+000\n"},
    {"LongInputIsCutTo64Characters",
     {std::string(100, 'R') + "=1"},
     "ampliq-cli: unknown field \"" + std::string(64, 'R') + "...\" in \"" + std::string(64, 'R') +
         "...\"; fields are " + kFieldList + "\n"},
    {"StrictCutsTheText",
     {"--strict", "Vin=" + std::string(100, '\xe9')},
     "ampliq-cli: Vin \"" +
         [] {
             // std::string can repeat one character but not a group, hence the loop. The cut
             // counts characters of input, not of the message: 64 bytes are shown, each as the
             // four characters \xe9.
             std::string shown;
             for (int i = 0; i < 64; ++i) shown += "\\xe9";
             return shown;
         }() +
         "...\" is not a number with at most one suffix letter (M, U or N) in 19 characters; "
         "the window reads it as 0.0000E+000\n"},
    {"FirstBadTokenIsNamed",
     {"Rin=50", "go-pin", "bad", "worse"},
     "ampliq-cli: unknown token \"bad\"; expected FIELD=TEXT (" + kFieldList + ") or an action (" +
         kActionList + ")\n"},
};

class BadArgumentsTest : public ::testing::TestWithParam<BadArguments> {};

TEST_P(BadArgumentsTest, OneLineOnStandardErrorAndExitTwo) {
    const CliResult result = RunCli(GetParam().arguments);
    // Nothing is printed even when good tokens came before the bad one, so a script never takes
    // half a run for an answer.
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, GetParam().message);
    // Status 2 sets wrong arguments apart from the 1 that a bad batch line or a failed write
    // gives.
    EXPECT_EQ(result.status, 2);
}

INSTANTIATE_TEST_SUITE_P(CliTest, BadArgumentsTest, ::testing::ValuesIn(kBadArguments),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OutputFailureTest, WriteErrorIsReportedAndFails) {
    // /dev/full takes the open and fails every write with ENOSPC.
    const CliResult result = RunCli({"--json", "Rin=50"}, {}, "/dev/full");
    // The text after the colon is the system's own wording for ENOSPC.
    EXPECT_EQ(result.err, "ampliq-cli: cannot write standard output: No space left on device\n");
    EXPECT_EQ(result.status, 1);
}

TEST(OutputFailureTest, ReaderThatGoesAwayIsReportedAndFails) {
    // As in `ampliq-cli --batch < cases | head -1`: the answer meets a pipe
    // that nobody reads any more.
    CliProcess cli({"--batch"});
    // Must come before the Write. With the reading end still open, the answer could slip into the
    // pipe and the program would see no error.
    cli.CloseOutput();
    cli.Write("{}\n");
    const CliResult result = cli.Finish();
    // The program has to survive the write to report it. Had SIGPIPE ended it, standard error
    // would be empty and the status 128 + 13 = 141.
    EXPECT_EQ(result.err, "ampliq-cli: cannot write standard output: Broken pipe\n");
    EXPECT_EQ(result.status, 1);
}

}  // namespace
}  // namespace ampliq::cli::testing
