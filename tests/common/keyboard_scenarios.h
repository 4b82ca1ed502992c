// Keyboard and click scenarios in the calculator window: the focus goes to a
// control, keys are pressed and controls clicked, and after each input one
// control holds the focus and one push button wears the default look; an
// input may end the dialog. Controls are named by their place in the
// calculator's template (labels and units have no number of their own). The
// same table, judged by ExpectedRun, runs against the Qt window, the Win32 one
// (under Wine), whose dialog manager is the system's own, and the page (in
// Chromium): all of them meeting it is how they agree.
#pragma once

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace ampliq::testing {

enum class Key { Tab, ShiftTab, Up, Down, Left, Right, Enter, Space, Escape };
// A left click in the middle of the control at a place.
struct ClickOn {
    int place;
};
using Input = std::variant<Key, ClickOn>;

// Places in the calculator's template.
namespace place {
inline constexpr int kClose = 0;
inline constexpr int kPicture = 1;
inline constexpr int kRin = 2;
inline constexpr int kPin = 3;
inline constexpr int kVin = 4;
inline constexpr int kRout = 5;
inline constexpr int kPout = 6;
inline constexpr int kVout = 7;
inline constexpr int kPowerGain = 8;
inline constexpr int kVoltageGain = 9;
inline constexpr int kVoltageGainLabel = 17;
inline constexpr int kClear = 18;
inline constexpr int kVoltageGainUnit = 26;
inline constexpr int kGoPin = 27;
inline constexpr int kGoVin = 28;
inline constexpr int kGoVout = 29;
inline constexpr int kGoPout = 30;
inline constexpr int kPushButtons[] = {kClose, kClear, kGoPin, kGoVin, kGoVout, kGoPout};
}  // namespace place

struct KeyboardScenario {
    std::string name;
    int start;  // the place that has the focus first
    std::vector<Input> inputs;
    std::vector<int> focusAfter;  // the place focused after each input that leaves the dialog open
    int endCode;                  // what the dialog ends with; 0 when it stays open
};

// The place that wears the default look while the focus is at a place: the
// focused push button, however the focus came there; else Close, the
// dialog's default.
inline int DefaultLookAt(int focus) {
    for (int button : place::kPushButtons) {
        if (focus == button) return button;
    }
    return place::kClose;
}

inline void PrintTo(const KeyboardScenario& scenario, std::ostream* os) {
    *os << scenario.name;
}

// A scenario's run in the table's terms: the code the dialog ended with (0
// while it stays open), the place focused after each input that left it
// open, and the places wearing the default look before the first input and
// after each of those inputs.
struct ScenarioRun {
    int endCode = 0;
    std::vector<int> focusAfter;
    std::vector<std::vector<int>> looks;
    bool operator==(const ScenarioRun&) const = default;
};

// The run the table asks for: one default look at a time, the one
// DefaultLookAt gives for the focus.
inline ScenarioRun ExpectedRun(const KeyboardScenario& scenario) {
    ScenarioRun run{scenario.endCode, scenario.focusAfter, {{DefaultLookAt(scenario.start)}}};
    for (int place : scenario.focusAfter) run.looks.push_back({DefaultLookAt(place)});
    return run;
}

// A runner's record, where what it saw after the input that ended the dialog
// (a window being torn down) is dropped: the table says nothing of it.
inline ScenarioRun SeenRun(const KeyboardScenario& scenario, int endCode, std::vector<int> focus,
                           std::vector<std::vector<int>> looks) {
    if (endCode != 0 && !scenario.inputs.empty()) {
        focus.resize(std::min(focus.size(), scenario.inputs.size() - 1));
        looks.resize(std::min(looks.size(), scenario.inputs.size()));
    }
    return {endCode, std::move(focus), std::move(looks)};
}

inline void PrintTo(const ScenarioRun& run, std::ostream* os) {
    const auto places = [os](const std::vector<int>& list) {
        *os << '[';
        for (std::size_t i = 0; i < list.size(); ++i) *os << (i ? "," : "") << list[i];
        *os << ']';
    };
    *os << "ends with " << run.endCode << ", focus ";
    places(run.focusAfter);
    *os << ", default looks";
    for (const std::vector<int>& look : run.looks) places(look);
}

inline std::vector<KeyboardScenario> KeyboardScenarios() {
    using namespace place;
    constexpr int kOk = 1;
    constexpr int kCancel = 2;
    std::vector<KeyboardScenario> scenarios = {
        {"TabCycle",
         kClose,
         std::vector<Input>(12, Key::Tab),
         {kRin, kPin, kVin, kRout, kPout, kVout, kClear, kGoPin, kGoVin, kGoVout, kGoPout, kClose},
         0},
        {"ShiftTabCycle",
         kClose,
         std::vector<Input>(12, Key::ShiftTab),
         {kGoPout, kGoVout, kGoVin, kGoPin, kClear, kVout, kPout, kRout, kVin, kPin, kRin, kClose},
         0},
        {"EscapeCancels", kRin, {Key::Escape}, {}, kCancel},
    };
    // Arrow keys move within the focused button's group, round its ends, and
    // stop at labels and the picture too. The last group (from the "dB" of
    // Voltage Gain) runs past the end of the template and on at its first
    // controls, up to "Rin =": Close and the picture belong to it.
    struct Arrows {
        const char* name;
        int button;
        int next;      // Down and Right
        int previous;  // Up and Left
    };
    const Arrows arrows[] = {
        {"Close", kClose, kPicture, kGoPout},
        {"Clear", kClear, kVoltageGainLabel, kVoltageGainLabel},
        {"GoPin", kGoPin, kGoVin, kVoltageGainUnit},
        {"GoVin", kGoVin, kGoVout, kGoPin},
        {"GoVout", kGoVout, kGoPout, kGoVin},
        {"GoPout", kGoPout, kClose, kGoVout},
    };
    for (const Arrows& a : arrows) {
        scenarios.push_back({std::string("DownOn") + a.name, a.button, {Key::Down}, {a.next}, 0});
        scenarios.push_back({std::string("RightOn") + a.name, a.button, {Key::Right}, {a.next}, 0});
        scenarios.push_back({std::string("UpOn") + a.name, a.button, {Key::Up}, {a.previous}, 0});
        scenarios.push_back(
            {std::string("LeftOn") + a.name, a.button, {Key::Left}, {a.previous}, 0});
    }
    // Enter and Space press the focused button: Close ends the dialog, the
    // others convert or clear and keep the focus.
    const std::pair<const char*, int> buttons[] = {{"Clear", kClear},
                                                   {"GoPin", kGoPin},
                                                   {"GoVin", kGoVin},
                                                   {"GoVout", kGoVout},
                                                   {"GoPout", kGoPout}};
    for (const auto& [name, button] : buttons) {
        scenarios.push_back({std::string("EnterOn") + name, button, {Key::Enter}, {button}, 0});
        scenarios.push_back({std::string("SpaceOn") + name, button, {Key::Space}, {button}, 0});
    }
    scenarios.push_back({"EnterOnClose", kClose, {Key::Enter}, {}, kOk});
    scenarios.push_back({"SpaceOnClose", kClose, {Key::Space}, {}, kOk});
    // Enter in an edit presses the default button, Close.
    const std::pair<const char*, int> edits[] = {{"Rin", kRin},
                                                 {"Pin", kPin},
                                                 {"Vin", kVin},
                                                 {"Rout", kRout},
                                                 {"Pout", kPout},
                                                 {"Vout", kVout},
                                                 {"PowerGain", kPowerGain},
                                                 {"VoltageGain", kVoltageGain}};
    for (const auto& [name, edit] : edits) {
        scenarios.push_back({std::string("EnterIn") + name, edit, {Key::Enter}, {}, kOk});
    }
    // A click gives a push button the focus as Tab does: Enter presses it, and
    // it takes the default look from the button that had it. A click on an
    // edit gives the look back to Close, which Enter then presses.
    const std::pair<const char*, int> clicked[] = {
        {"GoPin", kGoPin}, {"GoPout", kGoPout}, {"Clear", kClear}};
    for (const auto& [name, button] : clicked) {
        scenarios.push_back({std::string("EnterAfterClickOn") + name + "FromAnEdit",
                             kPin,
                             {ClickOn{button}, Key::Enter},
                             {button, button},
                             0});
    }
    scenarios.push_back({"EnterAfterClickOnGoVoutFromGoPin",
                         kGoPin,
                         {ClickOn{kGoVout}, Key::Enter, Key::Enter},
                         {kGoVout, kGoVout, kGoVout},
                         0});
    scenarios.push_back({"TabAfterClickOnGoVin",
                         kRin,
                         {ClickOn{kGoVin}, Key::Tab, Key::Enter},
                         {kGoVin, kGoVout, kGoVout},
                         0});
    scenarios.push_back(
        {"EnterAfterClickFromGoVinOnAnEdit", kGoVin, {ClickOn{kVout}, Key::Enter}, {kVout}, kOk});
    scenarios.push_back({"ClickOnThePictureKeepsTheFocus",
                         kGoPout,
                         {ClickOn{kPicture}, Key::Enter},
                         {kGoPout, kGoPout},
                         0});
    scenarios.push_back({"ClickOnClose", kVin, {ClickOn{kClose}}, {}, kOk});
    return scenarios;
}

}  // namespace ampliq::testing
