/*
 * Runs the calculator's actions on in-memory panels and checks the texts, the unrounded results
 * and the order of field accesses. The tests type texts into a panel, call one or more actions and
 * read the fields back. The expected numbers follow level = 10 log10(1000 V^2 / (8 R)), so 1
 * across 50 gives 10 log10(2.5), shown as 4.0. Display rounding matters to the checks, because the
 * gains are computed from the texts an action has just written.
 */
#include "core/panel_actions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/format.h"
#include "core/memory_panel.h"
#include "tests/common/worked_examples.h"

namespace ampliq {
namespace {

using Texts = std::vector<std::pair<FieldId, std::string>>;
using Action = void (*)(FieldPanel&);

// Types the texts in the order given; fields not listed keep the state of a new panel.
MemoryPanel PanelWith(const Texts& texts) {
    MemoryPanel panel;
    for (const auto& [field, text] : texts) panel.Type(field, text);
    return panel;
}

class WorkedExampleTest : public ::testing::TestWithParam<testing::WorkedExample> {};

TEST_P(WorkedExampleTest, TextsTheWindowWouldShow) {
    MemoryPanel panel;
    testing::ApplyTokens(panel, GetParam().tokens);
    EXPECT_EQ(testing::TextsOf(panel), GetParam().after);
}

// The last argument turns each example's name into part of the test name, so names must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Examples, WorkedExampleTest, ::testing::ValuesIn(testing::kWorkedExamples),
                         [](const auto& info) { return std::string(info.param.name); });

// Compares all eight fields: those not named must be empty.
void ExpectTexts(const MemoryPanel& panel, const Texts& expected) {
    for (const FieldInfo& field : kFields) {
        std::string want;
        for (const auto& [id, text] : expected) {
            // Without a match, want stays empty, which is what makes an unlisted field a checked
            // one.
            if (id == field.id) want = text;
        }
        EXPECT_EQ(panel.Text(field.id), want) << field.name;
    }
}

// One case: type before, run action, compare with after. Since unlisted fields must be empty,
// after has to repeat even the inputs that the action leaves alone.
struct Example {
    const char* name;
    Texts before;
    Action action;
    Texts after;
};

// GoogleTest finds this by argument-dependent lookup and prints the name of a failing case, so it
// must stay in the namespace of Example.
void PrintTo(const Example& example, std::ostream* os) {
    *os << example.name;
}

class EdgeCaseTest : public ::testing::TestWithParam<Example> {};

TEST_P(EdgeCaseTest, TextsAfterTheAction) {
    const Example& example = GetParam();
    MemoryPanel panel = PanelWith(example.before);
    example.action(panel);
    ExpectTexts(panel, example.after);
}

using F = FieldId;

// Several cases rest on the range of double. Voltages of 1E200 and 1E-200 have a ratio of 1E400,
// which overflows, yet the gain must be 20 x 400 = 8000. A level of 7000 overflows to an infinite
// voltage, while -7000 underflows to zero, which is not written, so the typed "x" stays. Empty
// fields count as zero: an empty voltage gives a level of minus infinity, an empty level gives
// 6.3246E-001 across 50, and a zero resistance empties both gains.
INSTANTIATE_TEST_SUITE_P(
    Edges, EdgeCaseTest,
    ::testing::Values(
        Example{"EmptyVoltageGivesMinusInfinity",
                {{F::Rin, "50"}},
                OnGoVin,
                {{F::Rin, "5.0000E+001"}, {F::Pin, "-1.$"}}},
        Example{"NegativeResistanceVoltageToLevel",
                {{F::Rin, "-50"}, {F::Vin, "1"}},
                OnGoVin,
                {{F::Rin, "-5.0000E+001"}, {F::Pin, "-1.$"}, {F::Vin, "1.0000E+000"}}},
        Example{"NegativeResistanceEmptyVoltage",
                {{F::Rin, "-50"}},
                OnGoVin,
                {{F::Rin, "-5.0000E+001"}, {F::Pin, "-1.$"}}},
        Example{"NegativeZeroResistanceSkips",
                {{F::Rin, "-0"}, {F::Pin, "-0"}},
                OnGoPin,
                {{F::Rin, "-0"}, {F::Pin, "-0"}}},
        Example{"GainOfExtremeVoltagesStaysFinite",
                {{F::Rin, "1"}, {F::Vin, "1E-200"}, {F::Rout, "1"}, {F::Vout, "1E200"}},
                OnGoVout,
                {{F::Rin, "1"},
                 {F::Vin, "1E-200"},
                 {F::Rout, "1.0000E+000"},
                 {F::Pout, "4021.0"},
                 {F::Vout, "1.0000E+200"},
                 {F::PowerGain, "4021.0"},
                 {F::VoltageGain, "8000.0"}}},
        Example{"HugeLevelGivesInfiniteVoltage",
                {{F::Rin, "50"}, {F::Pin, "7000"}},
                OnGoPin,
                {{F::Rin, "5.0000E+001"}, {F::Pin, "7000.0"}, {F::Vin, "1.#INFE+000"}}},
        Example{"TinyLevelGivesNoVoltage",
                {{F::Rin, "50"}, {F::Pin, "-7000"}, {F::Vin, "x"}},
                OnGoPin,
                {{F::Rin, "5.0000E+001"}, {F::Pin, "-7000.0"}, {F::Vin, "x"}}},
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
                OnGoPin,
                {{F::Rout, "50"}, {F::Pin, "3.0"}}},
        Example{"OutputSideTouchesOnlyItsFields",
                {{F::Rin, "abc"}, {F::Pin, "1k"}, {F::Vin, "2m"}, {F::Rout, "600"}, {F::Pout, "0"}},
                OnGoPout,
                {{F::Rin, "abc"},
                 {F::Pin, "1k"},
                 {F::Vin, "2m"},
                 {F::Rout, "6.0000E+002"},
                 {F::Pout, "0"},
                 {F::Vout, "2.1909E+000"}}},
        Example{"HugeLevelIsWrittenWhole",
                {{F::Rin, "1"}, {F::Pin, "1E30"}},
                OnGoPin,
                {{F::Rin, "1.0000E+000"},
                 {F::Pin, "1000000000000000000000000000000.0"},
                 {F::Vin, "1.#INFE+000"}}}),
    [](const ::testing::TestParamInfo<Example>& info) { return std::string(info.param.name); });

// A panel that records every access, to check read and write orders.
class RecordingPanel final : public FieldPanel {
  public:
    // Logs before forwarding, so the log follows the order in which the action makes its calls.
    void GetFieldText(FieldId field, char* buffer, std::size_t capacity) override {
        log.push_back("get " + std::string(Field(field).name));
        inner.GetFieldText(field, buffer, capacity);
    }
    void SetFieldText(FieldId field, const char* text) override {
        log.push_back("set " + std::string(Field(field).name) + "=" + text);
        inner.SetFieldText(field, text);
    }
    // Tests type their starting texts straight into inner, which keeps the preparation out of the
    // log.
    MemoryPanel inner;
    std::vector<std::string> log;
};

TEST(PanelActionsOrderTest, VoltageToLevelReadsWritesAndRefreshesInOrder) {
    RecordingPanel panel;
    panel.inner.Type(F::Rin, "50");
    panel.inner.Type(F::Vin, "1");
    panel.inner.Type(F::Rout, "50");
    OnGoVin(panel);
    // Both inputs are read before anything is written. The gain refresh then reads six fields
    // back, so it sees the new Pin, and empties both gains before filling them. With Pout empty
    // the power gain is 0 - 4.0 = -4.0, and with Vout empty the voltage gain is shown as 0.0.
    const std::vector<std::string> expected = {"get Rin",
                                               "get Vin",
                                               "set Rin=5.0000E+001",
                                               "set Pin=4.0",
                                               "set Vin=1.0000E+000",
                                               "get Rin",
                                               "get Rout",
                                               "get Pin",
                                               "get Pout",
                                               "get Vin",
                                               "get Vout",
                                               "set PowerGain=",
                                               "set VoltageGain=",
                                               "set PowerGain=-4.0",
                                               "set VoltageGain=0.0"};
    EXPECT_EQ(panel.log, expected);
}

TEST(PanelActionsOrderTest, LevelToVoltageNeverReadsTheVoltage) {
    RecordingPanel panel;
    panel.inner.Type(F::Rout, "50");
    panel.inner.Type(F::Pout, "0");
    OnGoPout(panel);
    // The level 0 is a computed zero, so no "set Pout" appears between the two writes. The voltage
    // is sqrt(8 x 50 x 0.001) = 0.63246.
    const std::vector<std::string> expected = {"get Rout", "get Pout", "set Rout=5.0000E+001",
                                               "set Vout=6.3246E-001"};
    // Compares the first four entries only, because the gain refresh that follows may read Vout
    // itself.
    EXPECT_EQ(std::vector<std::string>(panel.log.begin(), panel.log.begin() + 4), expected);
}

TEST(PanelActionsOrderTest, ClearEmptiesInItsOrderAndReadsNothing) {
    RecordingPanel panel;
    OnClear(panel);
    // The fields go in input and output pairs, with the gains last. Comparing the whole log also
    // proves that nothing was read.
    const std::vector<std::string> expected = {
        "set Rin=", "set Rout=", "set Pin=",       "set Pout=",
        "set Vin=", "set Vout=", "set PowerGain=", "set VoltageGain="};
    EXPECT_EQ(panel.log, expected);
}

// Each side's pair of actions differs only in its fields.
// The example in panel_actions.h.
TEST(PanelActionsTest, ContractExample) {
    using F = FieldId;
    MemoryPanel panel;
    panel.Type(F::Rin, "50");
    panel.Type(F::Pin, "-10");
    // A level of -10 is 0.0001 W, so the voltage is sqrt(8 x 50 x 0.0001) = 0.2.
    OnGoPin(panel);
    EXPECT_EQ(panel.Text(F::Rin), "5.0000E+001");
    EXPECT_EQ(panel.Text(F::Pin), "-10.0");
    EXPECT_EQ(panel.Text(F::Vin), "2.0000E-001");
    panel.Type(F::Rout, "1k");
    panel.Type(F::Vout, "2");
    // Here 2^2 / (8 x 1000) = 0.0005 W gives -3.01. The gains combine both sides: -3.0 - (-10.0) =
    // 7.0 for power, and 20 log10(2 / 0.2) = 20 for voltage.
    OnGoVout(panel);
    EXPECT_EQ(panel.Text(F::Rout), "1.0000E+003");
    EXPECT_EQ(panel.Text(F::Pout), "-3.0");
    EXPECT_EQ(panel.Text(F::Vout), "2.0000E+000");
    EXPECT_EQ(panel.Text(F::PowerGain), "7.0");
    EXPECT_EQ(panel.Text(F::VoltageGain), "20.0");
}

// Each text an action writes comes with the value it shows, unrounded; a
// computed zero writes nothing, so the typed text stays without one.
TEST(PanelActionsTest, ResultsCarryTheUnroundedValue) {
    MemoryPanel panel = PanelWith({{F::Rin, "50"}, {F::Pin, "-10.04"}, {F::Rout, "1k"}});
    OnGoPin(panel);
    EXPECT_EQ(panel.Text(F::Pin), "-10.0");
    EXPECT_EQ(panel.Result(F::Pin), -10.04);
    EXPECT_EQ(panel.Result(F::Rin), 50.0);
    // Stops the test when no result was kept, since the next lines dereference it.
    ASSERT_TRUE(panel.Result(F::Vin).has_value());
    EXPECT_NEAR(*panel.Result(F::Vin), 0.19908, 1e-5);
    // The kept value and the shown text must belong together: formatting the one has to reproduce
    // the other.
    EXPECT_EQ(FormatFieldValue(*panel.Result(F::Vin), FieldKind::Voltage), panel.Text(F::Vin));
    // The gains read the texts just written, as the window does.
    EXPECT_EQ(panel.Result(F::PowerGain), 10.0);
    // Vout is empty here, and the gain is then 0 rather than infinite. The power gain above is
    // 10.0 and not 10.04, because it comes from the text "-10.0".
    EXPECT_EQ(panel.Result(F::VoltageGain), 0.0);

    MemoryPanel zero = PanelWith({{F::Rin, "50"}, {F::Pin, "0"}});
    OnGoPin(zero);
    EXPECT_EQ(zero.Text(F::Pin), "0");
    EXPECT_EQ(zero.Result(F::Pin), std::nullopt);
}

TEST(PanelActionsTest, SidesAreMirrorImages) {
    // Each pair holds the input action and its output twin: first from level to voltage, then from
    // voltage to level.
    for (const auto& [in, out] : {std::pair<Action, Action>{OnGoPin, OnGoPout},
                                  std::pair<Action, Action>{OnGoVin, OnGoVout}}) {
        // The typed level and voltage disagree on purpose of the check: 2.19 across 600 is a level
        // of about 0, not 4. Each action therefore has to replace one of them, and an action that
        // did nothing on one side would show up as a difference.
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
