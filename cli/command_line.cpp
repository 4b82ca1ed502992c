/*
 * Turns an argument list into one finished run: the arguments are parsed in full into an
 * Invocation, the mode picks what to do, and the exit status comes back. Panel, help and version
 * output is built as one string and written in a single place, while batch mode hands the
 * descriptors to RunBatch, which does its own reading and writing. A bad argument therefore stops
 * the run before anything reaches the output. RunCommandLine does not call ArgumentFromUtf8, so
 * arguments must be converted before they are passed in.
 */
#include "cli/command_line.h"

#include <ampliq/version.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "cli/batch.h"
#include "cli/json_text.h"
#include "cli/layout.h"
#include "cli/stream_io.h"
#include "cli/strict_text.h"
#include "core/memory_panel.h"
#include "text/latin1.h"
#include "text/utf8.h"

namespace ampliq::cli {

namespace {

constexpr std::string_view kProgram = "ampliq-cli";
// Quoted in the unknown-option message. It is kept by hand, so a new option needs adding here, in
// ParseArguments and in HelpText.
constexpr std::string_view kOptionList = "--json, --strict, --batch, --help, --version";

constexpr std::string_view SideWord(FieldSide side) {
    switch (side) {
        case FieldSide::Input:
            return "input";
        case FieldSide::Output:
            return "output";
        // Description names Stage fields by their label before it gets here, so the empty word
        // never shows in the help.
        case FieldSide::Stage:
            break;
    }
    return "";
}

constexpr std::string_view KindWord(FieldKind kind) {
    switch (kind) {
        case FieldKind::Resistance:
            return "resistance";
        case FieldKind::Level:
            return "level";
        case FieldKind::Voltage:
            return "voltage, peak to peak";
        case FieldKind::Gain:
            return "gain";
    }
    return "";
}

// "input resistance"; a gain is named by its label: "power gain".
std::string Description(const FieldInfo& field) {
    // The label is cut at " =", or taken whole when it has none. The cast to unsigned char is
    // needed because std::tolower is undefined for negative values other than EOF.
    if (field.side == FieldSide::Stage) {
        std::string name(field.label.substr(0, field.label.find(" =")));
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return name;
    }
    return std::string(SideWord(field.side)) + " " + std::string(KindWord(field.kind));
}

// Pads but never cuts: a text of `width` characters or more gets no space after it, so the width
// must exceed the longest entry. "VoltageGain" has 11 characters and leaves two spaces in a column
// of 13.
void AppendPadded(std::string& out, std::string_view text, std::size_t width) {
    out += text;
    if (text.size() < width) out.append(width - text.size(), ' ');
}

}  // namespace

// Words are judged in order and the first decisive one wins: "--bogus --help" is an error, but
// "--help --bogus" prints the help. Checks that depend on several words wait until the loop ends,
// so options may stand before or after the tokens.
std::optional<Invocation> ParseArguments(std::span<const char* const> arguments,
                                         std::string& error) {
    Invocation invocation;
    bool batch = false;
    std::string_view firstToken;
    for (const char* argument : arguments) {
        // Token texts point into these characters, so the arguments must outlive the returned
        // Invocation.
        const std::string_view word(argument);
        // "/?", "-?" and "/help" are how Windows programs are asked for help.
        if (word == "--help" || word == "-h" || word == "-?" || word == "/?" || word == "/help")
            return Invocation{Mode::Help, false, false, {}};
        if (word == "--version") return Invocation{Mode::Version, false, false, {}};
        if (word == "--json") {
            invocation.json = true;
        } else if (word == "--strict") {
            invocation.strict = true;
        } else if (word == "--batch") {
            // Only noted here, since tokens may still follow and a later --help or --version
            // overrides the clash.
            batch = true;
        } else if (word.starts_with('-')) {
            error = "unknown option " + QuoteForMessage(word) + "; options are " +
                    std::string(kOptionList);
            return std::nullopt;
        } else if (const std::optional<Token> token = ParseToken(word, error)) {
            // The word is kept as it was typed, for the message about tokens given with --batch.
            if (invocation.tokens.empty()) firstToken = word;
            invocation.tokens.push_back(*token);
        } else {
            return std::nullopt;
        }
    }
    if (batch) {
        if (!invocation.tokens.empty()) {
            error = "--batch reads its cases from standard input and takes no tokens, but got " +
                    QuoteForMessage(firstToken) +
                    "; run either --batch or [--json] [--strict] TOKEN...";
            return std::nullopt;
        }
        invocation.mode = Mode::Batch;
    }
    // Runs after the loop because --strict may come last, as in "Rin=1Vrms --strict". With --batch
    // there are no tokens to check, and RunBatch gets the flag instead.
    if (invocation.strict) {
        for (const Token& token : invocation.tokens) {
            // An action token has no field and so no text to check.
            if (token.field == nullptr) continue;
            // An empty message means the text is good, so `error` is empty again once every token
            // has passed.
            error = StrictTextError(*token.field, token.text);
            if (!error.empty()) return std::nullopt;
        }
    }
    return invocation;
}

// The choice is made for the argument as a whole: one ill-formed byte keeps all the others as they
// are, so "\xC3\xA9\xFF" stays three bytes instead of having its first two read as one character.
std::string ArgumentFromUtf8(std::string_view bytes) {
    return text::IsWellFormedUtf8(bytes) ? text::Latin1FromUtf8(bytes) : std::string(bytes);
}

// The field and action tables come from kFields and kActions and follow changes there. The prose
// is fixed text, so the count of eight fields, the 19 characters and the 16 MiB line limit must be
// changed by hand along with the code.
std::string HelpText() {
    std::string help;
    help +=
        "Usage: ampliq-cli [--json] [--strict] TOKEN...\n"
        "       ampliq-cli --batch [--strict]\n"
        "       ampliq-cli --help | --version\n"
        "\n"
        "Works out signal levels across one amplifier stage, as the Ampliq window does.\n"
        "The tokens apply left to right to a panel whose eight fields start empty, as\n"
        "if typed into the window and clicked; then the fields are printed. With no\n"
        "tokens the empty panel is printed.\n"
        "\n"
        "Tokens:\n"
        "  FIELD=TEXT   types TEXT (everything after the first \"=\", possibly empty)\n"
        "               into FIELD, named in any letter case; as in the window, its\n"
        "               characters are ISO 8859-1 ones, \"?\" for any other\n"
        "  ACTION       clicks a button; ACTION in any letter case\n"
        "\n"
        "Fields:\n";
    for (const FieldInfo& field : kFields) {
        help += "  ";
        AppendPadded(help, field.name, 13);
        AppendPadded(help, field.unit, 6);
        help += Description(field);
        help += '\n';
    }
    help += "\nActions:\n";
    for (const ActionInfo& action : kActions) {
        help += "  ";
        AppendPadded(help, action.name, 9);
        help += action.summary;
        help += '\n';
    }
    help +=
        "\n"
        "Suffix letters, anywhere in the first 19 characters of a text:\n"
        "  resistance   K = kilo-ohms\n"
        "  voltage      M = milli-, U = micro-, N = nanovolts (M is milli, not mega)\n"
        "  level        none\n"
        "A text that holds no number counts as zero; a zero resistance skips the\n"
        "conversion. Every go- action ends by working out both gains.\n"
        "\n"
        "Options:\n"
        "  --json       print the fields as one line of JSON, keys in the order above,\n"
        "               then their full-precision numbers under \"values\" (null\n"
        "               where a field is empty or not finite)\n"
        "  --batch      read JSON Lines cases on standard input, one answer a line:\n"
        "               {\"fields\": {\"Rin\": \"50\", \"Pin\": \"0\"}, \"actions\": "
        "[\"go-pin\"]}\n"
        "               (a bad line, or one longer than 16 MiB, is answered\n"
        "               {\"error\": \"line N: ...\"})\n"
        "  --strict     a field text must be a number with at most its one suffix\n"
        "               letter, else it is an error (the window reads \"1Vrms\" as 1 mV)\n"
        "  -h, --help   print this help\n"
        "  --version    print the version\n"
        "In JSON each field-text byte is the character U+0000 to U+00FF.\n"
        "\n"
        "Exit status: 0 done; 1 a bad batch line, or input or output failed;\n"
        "2 bad arguments.\n"
        "\n"
        "Examples:\n"
        "  ampliq-cli Rin=50 Pin=-10 go-pin\n"
        "  ampliq-cli --json Rin=50 Pin=-10 go-pin Rout=1k Vout=2 go-vout\n";
    return help;
}

std::string VersionText() {
    return std::string(kProgram) + " " + AMPLIQ_VERSION + "\n";
}

int RunCommandLine(std::span<const char* const> arguments, int input, int output, int errors) {
    std::string error;
    const std::optional<Invocation> invocation = ParseArguments(arguments, error);
    if (!invocation) {
        WriteAll(errors, std::string(kProgram) + ": " + error + "\n");
        return 2;
    }

    std::string text;
    switch (invocation->mode) {
        case Mode::Batch:
            // Returns directly, as RunBatch has written its own answers and messages and its
            // result already is the exit status.
            return RunBatch(input, output, errors, invocation->strict);
        case Mode::Help:
            text = HelpText();
            break;
        case Mode::Version:
            text = VersionText();
            break;
        case Mode::Panel: {
            MemoryPanel panel;
            // Order matters: an action works on what the tokens before it left in the panel, so
            // "go-pin Rin=50" computes without that resistance.
            for (const Token& token : invocation->tokens) ApplyToken(token, panel);
            if (invocation->json) {
                AppendPanelJson(text, panel);
                // AppendPanelJson leaves the newline out, while FormatPanelForPeople ends its own
                // rows.
                text += '\n';
            } else {
                text = FormatPanelForPeople(panel);
            }
            break;
        }
    }
    if (!WriteAll(output, text)) {
        // The reason is read from errno, so no call that could change it belongs between the
        // failed write and this message.
        WriteAll(errors, std::string(kProgram) +
                             ": cannot write standard output: " + std::strerror(errno) + "\n");
        return 1;
    }
    return 0;
}

}  // namespace ampliq::cli
