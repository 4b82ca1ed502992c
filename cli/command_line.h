// ampliq-cli's command line: what the arguments ask for, the help and
// version texts, and the whole run of one invocation.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/tokens.h"

namespace ampliq::cli {

enum class Mode { Panel, Batch, Help, Version };

struct Invocation {
    Mode mode = Mode::Panel;
    bool json = false;
    bool strict = false;        // field texts must be plain numbers (strict_text.h)
    std::vector<Token> tokens;  // point into the arguments
};

// Reads the arguments (without the program name, in ISO 8859-1) left to right: --help
// (-h) and --version act as soon as they are met; --json, --strict, --batch
// and tokens gather. Returns nullopt with a one-line `error` (no program
// name, no newline) for an unknown option, a bad token, tokens with --batch,
// or under --strict a field text that is not a plain number.
// No tokens at all is the empty panel, as the window starts.
std::optional<Invocation> ParseArguments(std::span<const char* const> arguments,
                                         std::string& error);

// An argument (as this system passes it, UTF-8) as the window would have
// got what was typed: well-formed UTF-8 is read as the characters it
// spells, brought down to ISO 8859-1 with "?" for each one beyond it; other
// bytes are kept, each the character of its own value.
//   "1\xC3\xA9K" -> "1\xE9K",  "\xD0\xB4" -> "?",  "1\xE9K" -> "1\xE9K"
std::string ArgumentFromUtf8(std::string_view bytes);

std::string HelpText();
std::string VersionText();  // "ampliq-cli 1.0.0.1\n"

// Runs one invocation on the given descriptors and returns the exit
// status: 0 done; 1 a bad batch line, or reading or writing failed; 2 bad
// arguments (one line on `errors`, nothing on `output`).
int RunCommandLine(std::span<const char* const> arguments, int input, int output, int errors);

}  // namespace ampliq::cli
