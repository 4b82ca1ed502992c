// The calculator's worked examples as the tokens a user would give (field
// texts typed as Name=text, then the buttons as go-pin, go-pout, go-vin,
// go-vout and clear), with the eight texts they leave. The core's tests run
// them on the in-memory panel, ampliq-cli's tests through the executable.
#pragma once

#include <array>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/memory_panel.h"
#include "core/panel_actions.h"

namespace ampliq::testing {

// The eight field texts in the order Rin Pin Vin Rout Pout Vout PowerGain
// VoltageGain.
using Texts = std::array<std::string, 8>;

struct WorkedExample {
    const char* name;
    std::vector<std::string> tokens;
    Texts after;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WorkedExample.
inline void PrintTo(const WorkedExample& example, std::ostream* os) {
    *os << example.name;
}

// This list, kExample4 and kExample5 are each built from the one before, so their order of
// definition must stay as it is.
inline const std::vector<std::string> kExample3 = {"Rin=50", "Pin=-10", "go-pin"};
// Both lists are taken by value, so extending an example leaves the shared one unchanged.
inline std::vector<std::string> Then(std::vector<std::string> tokens,
                                     std::vector<std::string> more) {
    tokens.insert(tokens.end(), more.begin(), more.end());
    return tokens;
}
// 2 V across 1k is 4 / 8000 W = 0.5 mW, or -3.0 dBm. Against the -10.0 and 0.2 V left by the first
// step, the gains are 7.0 and 20.0.
inline const std::vector<std::string> kExample4 = Then(kExample3, {"Rout=1k", "Vout=2", "go-vout"});
inline const std::vector<std::string> kExample5 = Then(kExample4, {"Pout=10", "go-pout"});

// The figures follow P = V * V / (8 * R), with levels in dB above 1 mW: 0 dBm in 50 ohms is the
// root of 0.4, or 6.3246E-001. Gains are taken from the levels as displayed. In Ex7, 1 V gives
// 3.979, shown as 4.0; less 0.03 that is 3.97, shown as 4.0 again, where the unrounded level would
// have given 3.9.
inline const WorkedExample kWorkedExamples[] = {
    {"Ex1LevelToVoltage",
     {"Rin=50", "Pin=0", "go-pin"},
     {"5.0000E+001", "0", "6.3246E-001", "", "", "", "", ""}},
    {"Ex2VoltageToLevel",
     {"Rin=50", "Vin=1", "go-vin"},
     {"5.0000E+001", "4.0", "1.0000E+000", "", "", "", "", ""}},
    {"Ex3NegativeLevel", kExample3, {"5.0000E+001", "-10.0", "2.0000E-001", "", "", "", "", ""}},
    {"Ex4OutputSideAndGains",
     kExample4,
     {"5.0000E+001", "-10.0", "2.0000E-001", "1.0000E+003", "-3.0", "2.0000E+000", "7.0", "20.0"}},
    {"Ex5OutputLevelChanged",
     kExample5,
     {"5.0000E+001", "-10.0", "2.0000E-001", "1.0000E+003", "10.0", "8.9443E+000", "20.0", "33.0"}},
    {"Ex6Clear", Then(kExample5, {"clear"}), {"", "", "", "", "", "", "", ""}},
    {"Ex7GainFromDisplayedLevel",
     {"Rin=50", "Pin=0.03", "Rout=50", "Vout=1", "go-vout"},
     {"50", "0.03", "", "5.0000E+001", "4.0", "1.0000E+000", "4.0", "0.0"}},
    {"Ex8Millivolts",
     {"Rin=75", "Vin=500mV", "go-vin"},
     {"7.5000E+001", "-3.8", "5.0000E-001", "", "", "", "", ""}},
    {"Ex9MIsNoResistanceSuffix",
     {"Rin=1M", "Pin=", "go-pin"},
     {"1.0000E+000", "", "8.9443E-002", "", "", "", "", ""}},
    {"Ex10LevelTakesNoSuffix",
     {"Rin=50", "Pin=10K", "go-pin"},
     {"5.0000E+001", "10.0", "2.0000E+000", "", "", "", "", ""}},
    {"Ex11KiloOhmsAndNonNumber",
     {"Rin=4.7k", "Pin=abc", "go-pin"},
     {"4.7000E+003", "abc", "6.1319E+000", "", "", "", "", ""}},
    {"Ex12ZeroResistanceSkips",
     {"Rin=", "Pin=3", "Vin=1.0000E+000", "go-pin"},
     {"", "3.0", "1.0000E+000", "", "", "", "", ""}},
    {"Ex13ComputedZeroLevelNotWritten",
     {"Rin=125", "Pin=7", "Vin=1", "Rout=50", "go-vin"},
     {"1.2500E+002", "7", "1.0000E+000", "50", "", "", "-7.0", "0.0"}},
    {"Ex14GainsWithEmptyVout",
     {"Rin=50", "Pin=0", "Rout=50", "go-pin"},
     {"5.0000E+001", "0", "6.3246E-001", "50", "", "", "0.0", "0.0"}},
    {"Ex15WideIntermediate",
     {"Rin=1", "Vin=1E200", "go-vin"},
     {"1.0000E+000", "4021.0", "1.0000E+200", "", "", "", "", ""}},
    {"Ex16Microvolts",
     {"Rout=50", "Vout=10uV", "go-vout"},
     {"", "", "", "5.0000E+001", "-96.0", "1.0000E-005", "", ""}},
    {"Ex17NegativeZeroLevel",
     {"Rin=600", "Vin=2.19", "go-vin"},
     {"6.0000E+002", "-0.0", "2.1900E+000", "", "", "", "", ""}},
    {"EmptyVoltageGivesMinusInfinity",
     {"Rin=50", "Vin=", "Rout=50", "Pout=10", "go-vin"},
     {"5.0000E+001", "-1.$", "", "50", "10", "", "11.0", "0.0"}},
    {"NegativeResistanceGivesNaN",
     {"Rin=-50", "Pin=0", "go-pin"},
     {"-5.0000E+001", "0", "-1.#INDE+000", "", "", "", "", ""}},
    {"OppositeVoltagesGiveNaNGain",
     {"Rin=50", "Vin=1", "Rout=50", "Vout=-1", "go-vout"},
     {"50", "", "1", "5.0000E+001", "4.0", "-1.0000E+000", "4.0", "-1.$"}},
};

// Runs the tokens of an example on a panel, names spelt exactly as above.
inline void ApplyTokens(MemoryPanel& panel, const std::vector<std::string>& tokens) {
    struct NamedAction {
        std::string_view name;
        void (*run)(FieldPanel&);
    };
    static constexpr NamedAction kActions[] = {{"go-pin", OnGoPin},
                                               {"go-pout", OnGoPout},
                                               {"go-vin", OnGoVin},
                                               {"go-vout", OnGoVout},
                                               {"clear", OnClear}};
    // Tokens run strictly in order, since a button converts whatever the fields hold at that
    // moment. A token that matches neither a field nor an action has no effect.
    for (const std::string& token : tokens) {
        const std::size_t equals = token.find('=');
        for (const FieldInfo& field : kFields) {
            // The npos test must come first: without it a bare "Rin" would match the field, and
            // npos + 1 wraps to 0, so the name itself would be typed.
            if (equals != std::string::npos && token.substr(0, equals) == field.name) {
                // Everything after the first "=" is typed, so "Pin=" types an empty text.
                panel.Type(field.id, std::string_view(token).substr(equals + 1));
            }
        }
        for (const NamedAction& action : kActions) {
            if (token == action.name) action.run(panel);
        }
    }
}

inline Texts TextsOf(const MemoryPanel& panel) {
    Texts texts;
    // Positions in the result follow kFields, which therefore must not have more entries than
    // Texts.
    for (std::size_t i = 0; i < kFields.size(); ++i) texts[i] = panel.Text(kFields[i].id);
    return texts;
}

}  // namespace ampliq::testing
