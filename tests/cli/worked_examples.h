// The JSON line that shows a panel's eight texts, and examples of how
// ampliq-cli reads its tokens, beside the calculator's shared worked examples.
#pragma once

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "tests/common/worked_examples.h"

namespace ampliq::cli::testing {

using ampliq::testing::kExample3;
using ampliq::testing::kExample4;
using ampliq::testing::kExample5;
using ampliq::testing::kWorkedExamples;
using ampliq::testing::Texts;
using ampliq::testing::WorkedExample;

inline std::string JsonLine(const Texts& texts) {
    std::string line;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        line += i == 0 ? "{" : ", ";
        line += "\"" + std::string(kFields[i].name) + "\": \"" + texts[i] + "\"";
    }
    return line + "}\n";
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
