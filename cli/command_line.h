// ampliq-cli's command line: what the arguments ask for, the help and
// version texts, and the whole run of one invocation.
#pragma once

#include <optional>
#include <span>
#include <string>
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

// Reads the arguments (without the program name) left to right: --help
// (-h) and --version act as soon as they are met; --json, --strict, --batch
// and tokens gather. Returns nullopt with a one-line `error` (no program
// name, no newline) for an unknown option, a bad token, tokens with --batch,
// or under --strict a field text that is not a plain number.
// No tokens at all is the empty panel, as the window starts.
std::optional<Invocation> ParseArguments(std::span<const char* const> arguments,
                                         std::string& error);

std::string HelpText();
std::string VersionText();  // "ampliq-cli 1.0.0.1\n"

// Runs one invocation on the given descriptors and returns the exit
// status: 0 done; 1 a bad batch line, or reading or writing failed; 2 bad
// arguments (one line on `errors`, nothing on `output`).
int RunCommandLine(std::span<const char* const> arguments, int input, int output, int errors);

}  // namespace ampliq::cli
