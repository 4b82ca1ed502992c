// What ampliq-cli answers, for its tests: the JSON line that shows a panel's
// eight texts, and examples of how it reads its tokens. The calculator's
// worked examples, which every front end runs, are tests/common's.
#pragma once

#include <array>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/common/worked_examples.h"

namespace ampliq::cli::testing {

using ampliq::testing::kExample3;
using ampliq::testing::kExample4;
using ampliq::testing::kExample5;
using ampliq::testing::kWorkedExamples;
using ampliq::testing::Texts;
using ampliq::testing::WorkedExample;

// The texts only: the numbers under "values" have tests of their own.
inline std::string JsonLine(const Texts& texts) {
    std::string line;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        line += i == 0 ? "{" : ", ";
        line += "\"" + std::string(kFields[i].name) + "\": \"" + texts[i] + "\"";
    }
    return line + "}\n";
}

// Output with the "values" object taken out of every panel line, to compare
// with JsonLine. A text cannot hold the unescaped quotes searched for, and
// the values hold no brace.
inline std::string WithoutValues(std::string_view output) {
    constexpr std::string_view kValues = ", \"values\": {";
    std::string texts;
    texts.reserve(output.size());
    while (!output.empty()) {
        const std::size_t end = output.find('\n');
        std::string_view line = output.substr(0, end);
        if (const std::size_t at = line.rfind(kValues); at != std::string_view::npos) {
            const std::size_t close = line.find('}', at);
            texts.append(line.substr(0, at));
            line.remove_prefix(close == std::string_view::npos ? line.size() : close + 1);
        }
        texts.append(line);
        if (end == std::string_view::npos) break;
        texts += '\n';
        output.remove_prefix(end + 1);
    }
    return texts;
}

// How ampliq-cli reads tokens: letter case, the first "=", typing again.
inline const WorkedExample kCliExamples[] = {
    {"NamesInAnyCase",
     {"rIN=50", "PIN=0", "Go-Pin"},
     {"5.0000E+001", "0", "6.3246E-001", "", "", "", "", ""}},
    {"TextIsEverythingAfterTheFirstEquals",
     {"Pin=a=b", "Rin==", "VoltageGain= x "},
     {"=", "a=b", "", "", "", "", "", " x "}},
    {"LaterTokenRetypesTheField",
     {"Rin=1", "Rin=50", "Pin=0", "go-pin"},
     {"5.0000E+001", "0", "6.3246E-001", "", "", "", "", ""}},
};

}  // namespace ampliq::cli::testing
