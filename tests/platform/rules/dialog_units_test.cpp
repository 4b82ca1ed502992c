/*
 * Checks on plain numbers, without a window, how dialog units become pixels: a font's measures
 * give the base units, and a rectangle is scaled by them, horizontally in quarters of the width
 * and vertically in eighths of the height, with halves rounded away from zero.
 */
#include "platform/rules/dialog_units.h"

#include <gtest/gtest.h>

#include "probe_templates.h"

namespace ampliq::platform {
namespace {

TEST(DialogUnitsTest, BaseUnitsComeFromTheLatinLettersAndTheLineHeight) {
    struct Case {
        int latinAdvance, height;
        BaseUnits units;
    };
    // The results follow (advance / 26 + 1) / 2 in whole numbers: 363 / 26 is 13, and 14 / 2 is 7.
    // A zero in either measure replaces both units.
    const Case cases[] = {
        {312, 13, {6, 13}},   // 12 pixels a letter: 6
        {338, 16, {7, 16}},   // 13: 6.5 rounds up
        {363, 16, {7, 16}},   // 13.96 is 13 before the halving
        {624, 26, {12, 26}},  // twice the density
        {0, 13, {6, 13}},     // a font that gives no size: the defaults
        {312, 0, {6, 13}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BaseUnitsOfFont(c.latinAdvance, c.height), c.units) << c.latinAdvance;
    }
}

TEST(DialogUnitsTest, MulDivRoundsHalfAwayFromZero) {
    struct Case {
        int a, b, c, result;
    };
    // 3 * 6 / 4 is 4.5 and gives 5, its negative -5. A zero divisor gives 0. The last product is
    // 2^32, too large for a 32-bit int, though its quotient fits.
    const Case cases[] = {
        {3, 6, 4, 5},      {-3, 6, 4, -5}, {1, 6, 4, 2}, {2, 13, 8, 3},
        {182, 13, 8, 296}, {0, 13, 8, 0},  {5, 7, 0, 0}, {1 << 20, 1 << 12, 4, 1 << 30},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.result) << c.a << " * " << c.b << " / " << c.c;
    }
}

TEST(DialogUnitsTest, ProbeTemplateInPixels) {
    const DialogTemplate& tmpl = testing::ProbeTemplate(testing::kDefaultDialog);
    const ControlTemplate& ok = tmpl.controls.back();  // "OK" at 130, 8, 40 x 14
    // 130 * 6 / 4 = 195 and 8 * 13 / 8 = 13; the height 14 * 13 / 8 = 22.75 becomes 23.
    EXPECT_EQ(MapDialogRect({6, 13}, ok), (PixelRect{195, 13, 60, 23}));
    EXPECT_EQ(MapDialogRect({12, 26}, ok), (PixelRect{390, 26, 120, 46}));
    // 180 x 60: 270 x 97.5, rounded up.
    EXPECT_EQ(MapDialogRect({6, 13}, tmpl.x, tmpl.y, tmpl.cx, tmpl.cy), (PixelRect{0, 0, 270, 98}));
}

}  // namespace
}  // namespace ampliq::platform
