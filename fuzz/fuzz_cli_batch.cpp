// Arbitrary bytes as one ampliq-cli batch line: nothing may crash, and the
// answer is always exactly one line of valid JSON, an object with either
// the eight field texts and their numbers or an error that names the line.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "cli/batch.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view line(reinterpret_cast<const char*>(data), size);
    line = line.substr(0, line.find('\n'));  // the batch loop splits lines first
    std::string answer;
    const bool good = ampliq::cli::AppendBatchAnswer(answer, line, 1);
    Check(answer.find('\n') == answer.size() - 1);
    const nlohmann::json parsed = nlohmann::json::parse(answer, nullptr, false);
    Check(parsed.is_object());
    if (good) {
        Check(parsed.size() == 9 && parsed["values"].size() == 8);
        for (const auto& value : parsed["values"]) Check(value.is_null() || value.is_number());
        Check(line.find('\0') == std::string_view::npos);  // the parser would stop there
    } else {
        Check(parsed.size() == 1 && parsed["error"].get<std::string>().starts_with("line 1: "));
    }
    return 0;
}
