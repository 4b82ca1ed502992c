#include "core/panel_actions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/memory_panel.h"

namespace ampliq {
namespace {

using Texts = std::vector<std::pair<FieldId, std::string>>;
using Action = void (*)(FieldPanel&);

MemoryPanel PanelWith(const Texts& texts) {
    MemoryPanel panel;
    for (const auto& [field, text] : texts) panel.Type(field, text);
    return panel;
}

// Compares all eight fields: those not named must be empty.
void ExpectTexts(const MemoryPanel& panel, const Texts& expected) {
    for (const FieldInfo& field : kFields) {
        std::string want;
        for (const auto& [id, text] : expected) {
            if (id == field.id) want = text;
        }
        EXPECT_EQ(panel.Text(field.id), want) << field.name;
    }
}

struct Example {
    const char* name;
    Texts before;
    Action action;
    Texts after;
};

void PrintTo(const Example& example, std::ostream* os) { *os << example.name; }

class WorkedExampleTest : public ::testing::TestWithParam<Example> {};

TEST_P(WorkedExampleTest, TextsAfterTheAction) {
    const Example& example = GetParam();
    MemoryPanel panel = PanelWith(example.before);
    example.action(panel);
    ExpectTexts(panel, example.after);
}

using F = FieldId;

// The texts that example 3 leaves, the start of examples 4 to 6.
const Texts kAfter3 = {{F::Rin, "5.0000E+001"}, {F::Pin, "-10.0"}, {F::Vin, "2.0000E-001"}};
Texts With(Texts base, const Texts& changes) {
    for (const auto& change : changes) {
        bool replaced = false;
        for (auto& entry : base) {
            if (entry.first == change.first) {
                entry.second = change.second;
                replaced = true;
            }
        }
        if (!replaced) base.push_back(change);
    }
    return base;
}
const Texts kAfter4 = With(kAfter3, {{F::Rout, "1.0000E+003"},
                                     {F::Pout, "-3.0"},
                                     {F::Vout, "2.0000E+000"},
                                     {F::PowerGain, "7.0"},
                                     {F::VoltageGain, "20.0"}});
const Texts kAfter5 = With(kAfter4, {{F::Pout, "10.0"},
                                     {F::Vout, "8.9443E+000"},
                                     {F::PowerGain, "20.0"},
                                     {F::VoltageGain, "33.0"}});

INSTANTIATE_TEST_SUITE_P(
    Examples, WorkedExampleTest,
    ::testing::Values(
        Example{"1", {{F::Rin, "50"}, {F::Pin, "0"}}, OnGoPin,
                {{F::Rin, "5.0000E+001"}, {F::Pin, "0"}, {F::Vin, "6.3246E-001"}}},
        Example{"2", {{F::Rin, "50"}, {F::Vin, "1"}}, OnGoVin,
                {{F::Rin, "5.0000E+001"}, {F::Pin, "4.0"}, {F::Vin, "1.0000E+000"}}},
        Example{"3", {{F::Rin, "50"}, {F::Pin, "-10"}}, OnGoPin, kAfter3},
        Example{"4", With(kAfter3, {{F::Rout, "1k"}, {F::Vout, "2"}}), OnGoVout, kAfter4},
        Example{"5", With(kAfter4, {{F::Pout, "10"}}), OnGoPout, kAfter5},
        Example{"6", kAfter5, OnClear, {}},
        Example{"7",
                {{F::Rin, "50"}, {F::Pin, "0.03"}, {F::Rout, "50"}, {F::Vout, "1"}},
                OnGoVout,
                {{F::Rin, "50"},
                 {F::Pin, "0.03"},
                 {F::Rout, "5.0000E+001"},
                 {F::Pout, "4.0"},
                 {F::Vout, "1.0000E+000"},
                 {F::PowerGain, "4.0"},
                 {F::VoltageGain, "0.0"}}},
        Example{"8", {{F::Rin, "75"}, {F::Vin, "500mV"}}, OnGoVin,
                {{F::Rin, "7.5000E+001"}, {F::Pin, "-3.8"}, {F::Vin, "5.0000E-001"}}},
        Example{"9", {{F::Rin, "1M"}}, OnGoPin, {{F::Rin, "1.0000E+000"}, {F::Vin, "8.9443E-002"}}},
        Example{"10", {{F::Rin, "50"}, {F::Pin, "10K"}}, OnGoPin,
                {{F::Rin, "5.0000E+001"}, {F::Pin, "10.0"}, {F::Vin, "2.0000E+000"}}},
        Example{"11", {{F::Rin, "4.7k"}, {F::Pin, "abc"}}, OnGoPin,
                {{F::Rin, "4.7000E+003"}, {F::Pin, "abc"}, {F::Vin, "6.1319E+000"}}},
        Example{"12", {{F::Pin, "3"}, {F::Vin, "1.0000E+000"}}, OnGoPin,
                {{F::Pin, "3.0"}, {F::Vin, "1.0000E+000"}}},
        Example{"13", {{F::Rin, "125"}, {F::Pin, "7"}, {F::Vin, "1"}, {F::Rout, "50"}}, OnGoVin,
                {{F::Rin, "1.2500E+002"},
                 {F::Pin, "7"},
                 {F::Vin, "1.0000E+000"},
                 {F::Rout, "50"},
                 {F::PowerGain, "-7.0"},
                 {F::VoltageGain, "0.0"}}},
        Example{"14", {{F::Rin, "50"}, {F::Pin, "0"}, {F::Rout, "50"}}, OnGoPin,
                {{F::Rin, "5.0000E+001"},
                 {F::Pin, "0"},
                 {F::Vin, "6.3246E-001"},
                 {F::Rout, "50"},
                 {F::PowerGain, "0.0"},
                 {F::VoltageGain, "0.0"}}},
        Example{"15", {{F::Rin, "1"}, {F::Vin, "1E200"}}, OnGoVin,
                {{F::Rin, "1.0000E+000"}, {F::Pin, "4021.0"}, {F::Vin, "1.0000E+200"}}},
        Example{"16", {{F::Rout, "50"}, {F::Vout, "10uV"}}, OnGoVout,
                {{F::Rout, "5.0000E+001"}, {F::Pout, "-96.0"}, {F::Vout, "1.0000E-005"}}},
        Example{"17", {{F::Rin, "600"}, {F::Vin, "2.19"}}, OnGoVin,
                {{F::Rin, "6.0000E+002"}, {F::Pin, "-0.0"}, {F::Vin, "2.1900E+000"}}},
        // Further edges.
        Example{"EmptyVoltageGivesMinusInfinity", {{F::Rin, "50"}}, OnGoVin,
                {{F::Rin, "5.0000E+001"}, {F::Pin, "-1.$"}}},
        Example{"MinusInfinityReadsBackAsMinusOne",
                {{F::Rin, "50"}, {F::Rout, "50"}, {F::Pout, "10"}}, OnGoVin,
                {{F::Rin, "5.0000E+001"},
                 {F::Pin, "-1.$"},
                 {F::Rout, "50"},
                 {F::Pout, "10"},
                 {F::PowerGain, "11.0"},
                 {F::VoltageGain, "0.0"}}},
        Example{"NegativeResistanceLevelToVoltage", {{F::Rin, "-50"}, {F::Pin, "0"}}, OnGoPin,
                {{F::Rin, "-5.0000E+001"}, {F::Pin, "0"}, {F::Vin, "-1.#INDE+000"}}},
        Example{"NegativeResistanceVoltageToLevel", {{F::Rin, "-50"}, {F::Vin, "1"}}, OnGoVin,
                {{F::Rin, "-5.0000E+001"}, {F::Pin, "-1.$"}, {F::Vin, "1.0000E+000"}}},
        Example{"NegativeResistanceEmptyVoltage", {{F::Rin, "-50"}}, OnGoVin,
                {{F::Rin, "-5.0000E+001"}, {F::Pin, "-1.$"}}},
        Example{"NegativeZeroResistanceSkips", {{F::Rin, "-0"}, {F::Pin, "-0"}}, OnGoPin,
                {{F::Rin, "-0"}, {F::Pin, "-0"}}},
        Example{"OppositeVoltagesGiveNaNGain",
                {{F::Rin, "50"}, {F::Vin, "1"}, {F::Rout, "50"}, {F::Vout, "-1"}}, OnGoVin,
                {{F::Rin, "5.0000E+001"},
                 {F::Pin, "4.0"},
                 {F::Vin, "1.0000E+000"},
                 {F::Rout, "50"},
                 {F::Vout, "-1"},
                 {F::PowerGain, "-4.0"},
                 {F::VoltageGain, "-1.$"}}},
        Example{"GainOfExtremeVoltagesStaysFinite",
                {{F::Rin, "1"}, {F::Vin, "1E-200"}, {F::Rout, "1"}, {F::Vout, "1E200"}}, OnGoVout,
                {{F::Rin, "1"},
                 {F::Vin, "1E-200"},
                 {F::Rout, "1.0000E+000"},
                 {F::Pout, "4021.0"},
                 {F::Vout, "1.0000E+200"},
                 {F::PowerGain, "4021.0"},
                 {F::VoltageGain, "8000.0"}}},
        Example{"HugeLevelGivesInfiniteVoltage", {{F::Rin, "50"}, {F::Pin, "7000"}}, OnGoPin,
                {{F::Rin, "5.0000E+001"}, {F::Pin, "7000.0"}, {F::Vin, "1.#INFE+000"}}},
        Example{"TinyLevelGivesNoVoltage", {{F::Rin, "50"}, {F::Pin, "-7000"}, {F::Vin, "x"}},
                OnGoPin, {{F::Rin, "5.0000E+001"}, {F::Pin, "-7000.0"}, {F::Vin, "x"}}},
        Example{"GainFieldsAreNeverRead",
                {{F::Rin, "50"}, {F::Rout, "50"}, {F::PowerGain, "99"}, {F::VoltageGain, "abc"}},
                OnGoPin,
                {{F::Rin, "5.0000E+001"},
                 {F::Vin, "6.3246E-001"},
                 {F::Rout, "50"},
                 {F::PowerGain, "0.0"},
                 {F::VoltageGain, "0.0"}}},
        Example{"ZeroResistanceEmptiesTheGains",
                {{F::Rout, "50"}, {F::Pin, "3"}, {F::PowerGain, "1.0"}, {F::VoltageGain, "2.0"}},
                OnGoPin, {{F::Rout, "50"}, {F::Pin, "3.0"}}},
        Example{"OutputSideTouchesOnlyItsFields",
                {{F::Rin, "abc"}, {F::Pin, "1k"}, {F::Vin, "2m"}, {F::Rout, "600"}, {F::Pout, "0"}},
                OnGoPout,
                {{F::Rin, "abc"},
                 {F::Pin, "1k"},
                 {F::Vin, "2m"},
                 {F::Rout, "6.0000E+002"},
                 {F::Pout, "0"},
                 {F::Vout, "2.1909E+000"}}},
        Example{"HugeLevelIsWrittenWhole", {{F::Rin, "1"}, {F::Pin, "1E30"}}, OnGoPin,
                {{F::Rin, "1.0000E+000"},
                 {F::Pin, "1000000000000000000000000000000.0"},
                 {F::Vin, "1.#INFE+000"}}}),
    [](const ::testing::TestParamInfo<Example>& info) {
        std::string name = info.param.name;
        if (!name.empty() && std::isdigit(static_cast<unsigned char>(name[0]))) {
            name = "Example" + name;
        }
        return name;
    });

// A panel that records every access, to check read and write orders.
class RecordingPanel final : public FieldPanel {
public:
    void GetFieldText(FieldId field, char* buffer, std::size_t capacity) override {
        log.push_back("get " + std::string(Field(field).name));
        inner.GetFieldText(field, buffer, capacity);
    }
    void SetFieldText(FieldId field, const char* text) override {
        log.push_back("set " + std::string(Field(field).name) + "=" + text);
        inner.SetFieldText(field, text);
    }
    MemoryPanel inner;
    std::vector<std::string> log;
};

TEST(PanelActionsOrderTest, VoltageToLevelReadsWritesAndRefreshesInOrder) {
    RecordingPanel panel;
    panel.inner.Type(F::Rin, "50");
    panel.inner.Type(F::Vin, "1");
    panel.inner.Type(F::Rout, "50");
    OnGoVin(panel);
    const std::vector<std::string> expected = {
        "get Rin",           "get Vin",          "set Rin=5.0000E+001", "set Pin=4.0",
        "set Vin=1.0000E+000", "get Rin",        "get Rout",            "get Pin",
        "get Pout",          "get Vin",          "get Vout",            "set PowerGain=",
        "set VoltageGain=",  "set PowerGain=-4.0", "set VoltageGain=0.0"};
    EXPECT_EQ(panel.log, expected);
}

TEST(PanelActionsOrderTest, LevelToVoltageNeverReadsTheVoltage) {
    RecordingPanel panel;
    panel.inner.Type(F::Rout, "50");
    panel.inner.Type(F::Pout, "0");
    OnGoPout(panel);
    const std::vector<std::string> expected = {"get Rout", "get Pout", "set Rout=5.0000E+001",
                                               "set Vout=6.3246E-001"};
    EXPECT_EQ(std::vector<std::string>(panel.log.begin(), panel.log.begin() + 4), expected);
}

TEST(PanelActionsOrderTest, ClearEmptiesInItsOrderAndReadsNothing) {
    RecordingPanel panel;
    OnClear(panel);
    const std::vector<std::string> expected = {
        "set Rin=",  "set Rout=", "set Pin=",       "set Pout=",
        "set Vin=",  "set Vout=", "set PowerGain=", "set VoltageGain="};
    EXPECT_EQ(panel.log, expected);
}

// Each side's pair of actions differs only in its fields.
TEST(PanelActionsTest, SidesAreMirrorImages) {
    for (const auto& [in, out] : {std::pair<Action, Action>{OnGoPin, OnGoPout},
                                  std::pair<Action, Action>{OnGoVin, OnGoVout}}) {
        MemoryPanel left = PanelWith({{F::Rin, "600"}, {F::Pin, "4"}, {F::Vin, "2.19"}});
        MemoryPanel right = PanelWith({{F::Rout, "600"}, {F::Pout, "4"}, {F::Vout, "2.19"}});
        in(left);
        out(right);
        EXPECT_EQ(left.Text(F::Rin), right.Text(F::Rout));
        EXPECT_EQ(left.Text(F::Pin), right.Text(F::Pout));
        EXPECT_EQ(left.Text(F::Vin), right.Text(F::Vout));
    }
}

}  // namespace
}  // namespace ampliq
