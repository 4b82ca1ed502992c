// ampliq-core.mjs, the core for JavaScript: answers one line of
// ampliq-cli --batch at a time, byte for byte as the CLI does. The wasm
// exports below are called by the JavaScript API in core_module_api.js,
// which is the documented interface; cli/CMakeLists.txt links the two.
#include <cstddef>
#include <string>
#include <string_view>

#include "cli/batch.h"

namespace {

// The last answer, kept until the next call so that JavaScript can copy it
// out of the module's memory.
std::string answer;

}  // namespace

extern "C" {

// Answers the batch line of `size` bytes at `line` (no newline in it) as line
// `lineNumber` of a batch, with --strict if `strict`. The answer, newline
// included (empty for a blank line), waits at ampliq_answer_data(). Returns
// 1 for a good case or a blank line, 0 for a bad line.
int ampliq_answer(const char* line, std::size_t size, std::size_t lineNumber, int strict) {
    answer.clear();
    const std::string_view text(line, size);
    if (ampliq::cli::IsBlankLine(text)) return 1;
    return ampliq::cli::AppendBatchAnswer(answer, text, lineNumber, strict != 0) ? 1 : 0;
}

const char* ampliq_answer_data() {
    return answer.data();
}

std::size_t ampliq_answer_size() {
    return answer.size();
}

std::size_t ampliq_max_line_size() {
    return ampliq::cli::kMaxBatchLineSize;
}

}  // extern "C"
