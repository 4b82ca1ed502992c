// The narrow screen's layout, derived from the templates' rows and columns:
// where each control of the calculator and of the probe dialog stands.
#include "platform/rules/stacked_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "res/dialogs.h"
#include "res/resource.h"
#include "test_resources.h"

namespace ampliq::platform {
namespace {

const DialogTemplate& Dialog(int id, std::span<const DialogTemplate> dialogs) {
    const auto it = std::find_if(dialogs.begin(), dialogs.end(),
                                 [id](const DialogTemplate& d) { return d.id == id; });
    EXPECT_NE(it, dialogs.end());
    return *it;
}

// A control found by its number, or by its text where it has none.
int Find(const DialogTemplate& tmpl, int id, std::string_view text = {}) {
    for (std::size_t i = 0; i < tmpl.controls.size(); ++i) {
        const ControlTemplate& c = tmpl.controls[i];
        if (id != kNoId ? c.id == id : c.text == text) return static_cast<int>(i);
    }
    ADD_FAILURE() << "no control " << id << " " << text;
    return 0;
}

struct Cell {
    int id;
    std::string_view text;  // for controls without a number
    int row, column, span;
};

void ExpectCells(const DialogTemplate& tmpl, const StackedLayout& layout,
                 std::span<const Cell> cells) {
    ASSERT_EQ(layout.places.size(), tmpl.controls.size());
    for (const Cell& cell : cells) {
        const StackedPlace& place =
            layout.places[static_cast<std::size_t>(Find(tmpl, cell.id, cell.text))];
        SCOPED_TRACE(std::to_string(cell.id) + " " + std::string(cell.text));
        EXPECT_EQ(place.row, cell.row);
        EXPECT_EQ(place.column, cell.column);
        EXPECT_EQ(place.span, cell.span);
    }
}

constexpr int kNo = kNoId;
constexpr int kIdOk = 1;
using namespace res;  // the program's resource numbers

// Close, the picture and Clear, then the input side, the output side and the
// gains, each row label - field - unit - Go.
constexpr Cell kCalculatorCells[] = {
    {kIdOk, "", 0, 0, 4},       {IDC_STAGE_PICTURE, "", 1, 0, 4},
    {IDC_CLEAR, "", 2, 0, 4},   {kNo, "Rin =", 3, 0, 1},
    {1005, "", 3, 1, 1},        {kNo, "ohms", 3, 2, 1},
    {kNo, "Pin =", 4, 0, 1},    {1006, "", 4, 1, 1},
    {IDC_GO_PIN, "", 4, 3, 1},  {kNo, "Vin =", 5, 0, 1},
    {1007, "", 5, 1, 1},        {IDC_GO_VIN, "", 5, 3, 1},
    {kNo, "Rout =", 6, 0, 1},   {1008, "", 6, 1, 1},
    {kNo, "Pout =", 7, 0, 1},   {1009, "", 7, 1, 1},
    {IDC_GO_POUT, "", 7, 3, 1}, {kNo, "Vout =", 8, 0, 1},
    {1010, "", 8, 1, 1},        {IDC_GO_VOUT, "", 8, 3, 1},
    {1011, "", 9, 1, 1},        {1012, "", 10, 1, 1},
};

TEST(StackedLayoutTest, CalculatorShowsItsSidesAndGainsOneUnderAnother) {
    const DialogTemplate& calc = Dialog(IDD_CALC, res::ProgramDialogs());
    const StackedLayout layout = StackedLayoutOf(calc.controls);
    EXPECT_EQ(layout.rows, 11);
    EXPECT_EQ(layout.sectionStarts, (std::vector<int>{1, 2, 3, 6, 9}));
    ExpectCells(calc, layout, kCalculatorCells);
}

TEST(StackedLayoutTest, EveryRowOfTheCalculatorHoldsOneLabelFieldUnitAndGo) {
    const DialogTemplate& calc = Dialog(IDD_CALC, res::ProgramDialogs());
    const StackedLayout layout = StackedLayoutOf(calc.controls);
    std::vector<std::vector<int>> taken(static_cast<std::size_t>(layout.rows),
                                        std::vector<int>(kStackedColumns, 0));
    for (std::size_t i = 0; i < calc.controls.size(); ++i) {
        const StackedPlace& p = layout.places[i];
        ASSERT_GE(p.row, 0) << "every visible control is placed: " << i;
        for (int c = p.column; c < p.column + p.span; ++c)
            ++taken[static_cast<std::size_t>(p.row)][static_cast<std::size_t>(c)];
        if (calc.controls[i].kind == ControlKind::Edit) {
            EXPECT_EQ(p.column, 1) << "a field in the field column: " << i;
            const int label = p.row;
            EXPECT_TRUE(std::any_of(
                calc.controls.begin(), calc.controls.end(),
                [&](auto& c) {
                    const auto at =
                        layout.places[static_cast<std::size_t>(&c - calc.controls.data())];
                    return c.kind == ControlKind::StaticText && at.row == label && at.column == 0;
                }))
                << "a field keeps its label beside it: " << i;
        }
    }
    for (const auto& row : taken) {
        for (const int count : row) EXPECT_LE(count, 1) << "no two controls in one cell";
    }
}

// The probe's picture and Close stand side by side, then Clear over a
// labelled field, a field with its Go button and a field out of the Tab
// order; the hidden field is not placed.
TEST(StackedLayoutTest, ProbeDialogKeepsItsRowsAndLeavesHiddenControlsOut) {
    using namespace testing;
    const DialogTemplate& probe = Dialog(kProbeDialog, TestResources().dialogs);
    const StackedLayout layout = StackedLayoutOf(probe.controls);
    const Cell cells[] = {
        {kPicture, "", 0, 0, 4}, {kClose, "", 1, 0, 4},      {kClear, "", 2, 0, 4},
        {kNo, "Rin =", 3, 0, 1}, {kFirstEdit, "", 3, 1, 1},  {kSecondEdit, "", 4, 1, 1},
        {kGo, "", 4, 3, 1},      {kOffTabEdit, "", 5, 1, 1}, {kHiddenEdit, "", -1, 0, 1},
    };
    EXPECT_EQ(layout.rows, 6);
    EXPECT_EQ(layout.sectionStarts, (std::vector<int>{1, 2}));
    ExpectCells(probe, layout, cells);
}

// Small templates for the rule's edges, in dialog units.
constexpr std::uint32_t kShown = WS_CHILD | WS_VISIBLE;
using Kind = ControlKind;

TEST(StackedLayoutTest, ButtonsShareTheirRowAndCrowdedCellsStartANewRow) {
    const ControlTemplate buttons[] = {
        {Kind::PushButton, 1, "OK", 10, 10, 40, 14, kShown},
        {Kind::PushButton, 2, "Cancel", 60, 10, 40, 14, kShown},
        {Kind::PushButton, 3, "Help", 110, 10, 40, 14, kShown},
    };
    const StackedLayout three = StackedLayoutOf(buttons);
    EXPECT_EQ(three.rows, 3) << "three buttons cannot share four columns evenly";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(three.places[static_cast<std::size_t>(i)].span, 4);

    const StackedLayout two = StackedLayoutOf(std::span(buttons, 2));
    EXPECT_EQ(two.rows, 1);
    EXPECT_EQ(two.places[0].column, 0);
    EXPECT_EQ(two.places[1].column, 2);
    EXPECT_EQ(two.places[1].span, 2);

    // A field with two units after it: the second one goes on the next row.
    const ControlTemplate units[] = {
        {Kind::StaticText, kNo, "F =", 5, 12, 20, 8, kShown},
        {Kind::Edit, 10, "", 30, 10, 50, 14, kShown},
        {Kind::StaticText, kNo, "Hz", 85, 12, 10, 8, kShown},
        {Kind::StaticText, kNo, "(peak)", 100, 12, 20, 8, kShown},
    };
    const StackedLayout crowded = StackedLayoutOf(units);
    EXPECT_EQ(crowded.rows, 2);
    EXPECT_EQ(crowded.places[2].row, 0);
    EXPECT_EQ(crowded.places[2].column, 2);
    EXPECT_EQ(crowded.places[3].row, 1);
    EXPECT_EQ(crowded.places[3].column, 2);
}

TEST(StackedLayoutTest, SidesThatDoNotLineUpAreNotJoined) {
    // The second row's first field reaches under the first row's right side.
    const ControlTemplate controls[] = {
        {Kind::StaticText, kNo, "A", 5, 12, 10, 8, kShown},
        {Kind::Edit, 10, "", 20, 10, 40, 14, kShown},
        {Kind::StaticText, kNo, "B", 80, 12, 10, 8, kShown},
        {Kind::Edit, 11, "", 95, 10, 40, 14, kShown},
        {Kind::StaticText, kNo, "C", 5, 32, 10, 8, kShown},
        {Kind::Edit, 12, "", 20, 30, 80, 14, kShown},
        {Kind::StaticText, kNo, "D", 105, 32, 10, 8, kShown},
        {Kind::Edit, 13, "", 115, 30, 20, 14, kShown},
    };
    const StackedLayout layout = StackedLayoutOf(controls);
    EXPECT_EQ(layout.rows, 4);
    for (int side = 0; side < 4; ++side) {
        EXPECT_EQ(layout.places[static_cast<std::size_t>(2 * side)].row, side);
        EXPECT_EQ(layout.places[static_cast<std::size_t>(2 * side + 1)].row, side);
    }
    EXPECT_EQ(layout.sectionStarts, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace ampliq::platform
