// Prints the table of texts typed beyond ASCII as JSON, so that the Windows
// ampliq-cli, run under Wine where the GoogleTest that runs the table cannot
// start it, meets the same table (beyond_ascii_test.py --table).
#include <iostream>
#include <nlohmann/json.hpp>

#include "tests/common/beyond_ascii_examples.h"

int main() {
    nlohmann::json cases = nlohmann::json::array();
    for (const ampliq::testing::WorkedExample& example : ampliq::testing::kBeyondAsciiExamples) {
        cases.push_back(
            {{"name", example.name}, {"tokens", example.tokens}, {"after", example.after}});
    }
    std::cout << cases.dump() << '\n';
}
