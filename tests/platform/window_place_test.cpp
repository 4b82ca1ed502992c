// Where secondary windows go: centred over their owner, and the help window
// beside it, on a screen of 1024 x 768 with a task bar of 32 at the bottom.
#include "platform/rules/window_place.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/rules/shown_text.h"
#include "rules/probe_templates.h"

namespace ampliq::platform {

// GoogleTest uses this to show a RECT when a comparison fails. Without it the message would be a
// dump of bytes.
void PrintTo(const RECT& r, std::ostream* os) {
    *os << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}

namespace {

// The part of the screen that windows may use: 768 less the task bar's 32 leaves 736.
constexpr RECT kArea{0, 0, 1024, 736};

TEST(WindowPlaceTest, CentredOverItsOwnerAndKeptOnTheScreen) {
    EXPECT_EQ(CentredFrame({0, 0, 100, 100}, 40, 20, {0, 0, 1000, 1000}), (RECT{30, 40, 70, 60}));
    // Centring on x = 950 would put the frame at 850 to 1050, so it is shifted left by 50 and
    // keeps its width.
    EXPECT_EQ(CentredFrame({900, 0, 1000, 100}, 200, 20, {0, 0, 1000, 1000}),
              (RECT{800, 40, 1000, 60}));
    EXPECT_EQ(CentredFrame(kArea, 300, 200, kArea), (RECT{362, 268, 662, 468}));
    EXPECT_EQ(CentredFrame({-50, -50, 10, 10}, 100, 100, kArea), (RECT{0, 0, 100, 100}))
        << "pushed in from the top left";
    EXPECT_EQ(CentredFrame(kArea, 2000, 1000, kArea), (RECT{0, 0, 2000, 1000}))
        << "too large: its top left shows";
}

struct BesideCase {
    const char* name;
    RECT owner;
    RECT expected;
};

class BesideTest : public ::testing::TestWithParam<BesideCase> {};

// The help window wants 560 x 640 and reads down to 400 x 240.
TEST_P(BesideTest, TheHelpWindowLeavesItsOwnerInSight) {
    const BesideCase& c = GetParam();
    const RECT placed = PlacedBeside(c.owner, 560, 640, 400, 240, kArea);
    // The exact place is checked first. The four bounds after it hold for every case, so they also
    // catch an expected value that was entered wrongly.
    EXPECT_EQ(placed, c.expected);
    EXPECT_GE(placed.left, kArea.left);
    EXPECT_GE(placed.top, kArea.top);
    EXPECT_LE(placed.right, kArea.right);
    EXPECT_LE(placed.bottom, kArea.bottom);
}

// The sides come first. An owner from 300 to 600 leaves 424 on the right and 300 on the left, so
// the window narrows to 424. From 200 to 800 both sides fall short of 400, and the 436 below are
// used. With 100 left all round, the window keeps its full size in the bottom right corner, over
// its owner.
INSTANTIATE_TEST_SUITE_P(
    WindowPlace, BesideTest,
    ::testing::Values(
        BesideCase{"RightWhenItFitsWhole", {0, 0, 400, 300}, {400, 0, 960, 640}},
        BesideCase{"LeftWhenOnlyThereItFits", {600, 50, 1000, 350}, {40, 50, 600, 690}},
        BesideCase{"LoweredToStayOnTheScreen", {0, 400, 400, 700}, {400, 96, 960, 736}},
        BesideCase{"NarrowedOnTheRoomierSide", {300, 0, 600, 300}, {600, 0, 1024, 640}},
        BesideCase{"NarrowedOnTheLeft", {480, 0, 800, 300}, {0, 0, 480, 640}},
        BesideCase{"BelowWhenNeitherSideReads", {200, 0, 800, 300}, {200, 300, 760, 736}},
        BesideCase{"AboveWhenThereIsMoreRoom", {200, 436, 800, 736}, {200, 0, 760, 436}},
        BesideCase{"OverTheOwnerOnlyAsTheLastResort", {100, 100, 924, 636}, {464, 96, 1024, 736}}),
    [](const auto& info) { return info.param.name; });

TEST(WindowPlaceTest, WithoutAnOwnerTheHelpWindowIsCentred) {
    EXPECT_EQ(PlacedBeside(std::nullopt, 560, 640, 400, 240, kArea), (RECT{232, 48, 792, 688}));
    // The height is cut from 640 to 480 to fit, whereas CentredFrame keeps the size it is given.
    EXPECT_EQ(PlacedBeside(std::nullopt, 560, 640, 400, 240, {0, 0, 640, 480}),
              (RECT{40, 0, 600, 480}))
        << "never larger than the screen";
}

// A screen with no room beside, below or above the owner (a laptop at 200 %
// zoom): the top left covers two labels, every other corner a field. A
// field covered is worse than labels covered.
TEST(WindowPlaceTest, OverTheOwnerFieldsAndButtonsCountBeforeLabels) {
    const RECT screen{0, 0, 600, 400};
    const RECT labelA{10, 10, 50, 30}, labelB{60, 10, 100, 30};
    const RECT fieldTop{450, 10, 550, 30}, fieldBottom{250, 300, 350, 320};
    const std::vector<RECT> keep{labelA, labelB, fieldTop, fieldBottom};
    const std::vector<RECT> worked{fieldTop, fieldBottom};
    const auto covered = [](const RECT& r, const std::vector<RECT>& controls) {
        long n = 0;
        for (const RECT& k : controls)
            n += r.left < k.right && k.left < r.right && r.top < k.bottom && k.top < r.bottom;
        return n;
    };

    // The largest that stops short of both fields.
    EXPECT_EQ(PlacedBeside(screen, 560, 640, 400, 240, screen, keep, worked),
              (RECT{0, 0, 450, 300}));
    // Told nothing of what is worked, every control counts alike.
    const RECT alike = PlacedBeside(screen, 560, 640, 400, 240, screen, keep);
    EXPECT_EQ(covered(alike, keep), 1) << "the fewest controls of any corner";
}

// The same on every backend: Win32 used to keep an empty static text in
// sight, and the page a hidden control.
TEST(WindowPlaceTest, WhatStaysInSightIsWhatTheUserReadsOrWorks) {
    std::vector<bool> kept;
    for (const ControlTemplate& c : testing::ProbeTemplate(testing::kDefaultDialog).controls)
        kept.push_back(MustStayInSight(c.kind, (c.style & WS_VISIBLE) != 0,
                                       !ShownText(c.kind, c.style, c.text).empty()));
    // The icon may be covered; "Fish & Chips", "&Name && number", the edit
    // and the two buttons may not.
    EXPECT_EQ(kept, (std::vector<bool>{false, true, true, true, true, true}));

    struct Case {
        ControlKind kind;
        bool visible, showsText, kept;
    };
    const Case cases[] = {
        {ControlKind::StaticText, true, false, false},  // shows nothing
        {ControlKind::StaticText, false, true, false},  // hidden
        {ControlKind::Edit, true, false, true},         // an empty field is still worked
        {ControlKind::Edit, false, false, false},
        {ControlKind::PushButton, true, false, true},
        {ControlKind::StaticBitmap, true, true, false},
        {ControlKind::StaticIcon, true, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MustStayInSight(c.kind, c.visible, c.showsText), c.kept)
            << static_cast<int>(c.kind) << " " << c.visible << " " << c.showsText;
    }
}

}  // namespace
}  // namespace ampliq::platform
