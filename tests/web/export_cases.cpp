// Prints the calculator's keyboard scenarios and worked examples as JSON, so
// that the page's tests in Chromium run the same tables as the desktop's.
#include <iostream>
#include <nlohmann/json.hpp>
#include <variant>

#include "common/keyboard_scenarios.h"
#include "common/worked_examples.h"

// Builds both tables as JSON arrays in memory, then writes them to standard output as one object.
// The expected default buttons are worked out by ExpectedRun, while the other values come straight
// from the tables.
int main() {
    using namespace ampliq::testing;
    nlohmann::json scenarios = nlohmann::json::array();
    for (const KeyboardScenario& scenario : KeyboardScenarios()) {
        nlohmann::json inputs = nlohmann::json::array();
        for (const Input& input : scenario.inputs) {
            if (const auto* click = std::get_if<ClickOn>(&input)) {
                // The doubled braces make an object with one name; single braces would make a
                // two-element array.
                inputs.push_back({{"click", click->place}});
                continue;
            }
            // Indexed by the numeric value of Key, so the order here must follow that enum: value
            // 1 gives "Shift+Tab".
            static constexpr const char* kKeys[] = {"Tab",       "Shift+Tab", "ArrowUp",
                                                    "ArrowDown", "ArrowLeft", "ArrowRight",
                                                    "Enter",     "Space",     "Escape"};
            inputs.push_back({{"key", kKeys[static_cast<int>(std::get<Key>(input))]}});
        }
        // The page records the look after each input, one button each.
        const ScenarioRun expected = ExpectedRun(scenario);
        nlohmann::json defaults = nlohmann::json::array();
        // Starts at 1 to skip the look before any input: three looks give two entries, and each
        // look used must be non-empty.
        for (std::size_t i = 1; i < expected.looks.size(); ++i)
            defaults.push_back(expected.looks[i].front());
        scenarios.push_back({{"name", scenario.name},
                             {"start", scenario.start},
                             {"inputs", inputs},
                             {"focusAfter", scenario.focusAfter},
                             {"defaultAfter", defaults},
                             {"ends", scenario.endCode != 0}});
    }
    nlohmann::json examples = nlohmann::json::array();
    for (const WorkedExample& example : kWorkedExamples) {
        examples.push_back(
            {{"name", example.name}, {"tokens", example.tokens}, {"after", example.after}});
    }
    // dump(1) indents by one space and throws on text that is not valid UTF-8.
    std::cout
        << nlohmann::json{{"keyboardScenarios", scenarios}, {"workedExamples", examples}}.dump(1)
        << '\n';
}
