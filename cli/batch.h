// ampliq-cli --batch: JSON Lines in, one answer a line out. A case is
//   {"fields": {"Rin": "50", "Pin": "0"}, "actions": ["go-pin"]}
// (both keys optional); it starts from an empty panel, types the fields in
// the order given, then runs the actions in order. The answer is the panel
// as --json prints it, or {"error": "line N: ..."} for a line that is not
// such a case. Messages quote at most 64 characters of the input, then
// "..." (message_quote.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ampliq::cli {

// The most one line may hold, newline not counted. No real case comes near;
// a longer line is answered with an error and read past without being kept,
// so that a runaway line cannot take the memory.
inline constexpr std::size_t kMaxBatchLineSize = 16 * 1024 * 1024;

// Appends the answer to one non-blank input line, newline included, and
// says whether the line was a good case. `lineNumber` counts from 1. Under
// `strict` a field text that is not a plain number makes the line bad
// (strict_text.h).
bool AppendBatchAnswer(std::string& out, std::string_view line, std::size_t lineNumber,
                       bool strict = false);

// The first line of a UTF-16 input: it starts with a byte order mark, or
// its first characters are ASCII with every other byte NUL. Its answer says
// so; --batch then reads no further.
bool LooksLikeUtf16(std::string_view firstLine);

// A line of blanks, tabs and carriage returns only: it gets no answer.
bool IsBlankLine(std::string_view line);

// Answers every line of `input` until its end, writing to `output`. The
// answers are written whenever no further input is waiting, so that a
// program that sends one case and waits gets its answer at once, and in
// large blocks while input keeps coming, and always before a long line. A
// line that runs out of memory, while it is read or answered, is a bad
// line, and the lines after it are answered; room for the longest line is
// taken only where the memory limit allows it, so that small lines fit
// under a tight one. Returns the exit status: 0, or 1 when a line was bad
// or reading or writing failed (said on `errors`).
int RunBatch(int input, int output, int errors, bool strict = false);

}  // namespace ampliq::cli
