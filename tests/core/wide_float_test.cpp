/*
 * Checks that chained products, quotients and square roots of wide floats keep values a double
 * would lose to overflow or underflow, and that going back to double rounds as plain double
 * arithmetic does. Operands start as doubles, pass through the operators, Sqrt or Log, and are
 * compared as doubles at the end. Fixed cases cover the far exponents and the special values,
 * seeded random ones the ordinary range and the logarithm.
 */
#include "core/wide_float.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>

#include "tests/common/property_runs.h"

namespace ampliq {
namespace {

TEST(WideFloatTest, ProductsAndQuotientsLeaveTheDoubleRangeUnharmed) {
    const WideFloat big(1e300);
    const WideFloat tiny(1e-300);
    EXPECT_EQ((big * big / big).ToDouble(), 1e300);
    EXPECT_EQ((tiny * tiny / tiny).ToDouble(), 1e-300);
    EXPECT_EQ((big * big).ToDouble(), std::numeric_limits<double>::infinity());
    EXPECT_EQ((tiny * tiny).ToDouble(), 0.0);
    EXPECT_EQ(Sqrt(big * big).ToDouble(), 1e300);
    // The logarithm is near 1381.6, where neighbouring doubles lie about 2.3e-13 apart, so the
    // tolerance allows some four steps.
    EXPECT_NEAR(Log(big * big), 2 * std::log(1e300), 1e-12);
    EXPECT_NEAR(Log(WideFloat(1e200) / WideFloat(1e-200)), 400 * std::log(10.0), 1e-12);
}

TEST(WideFloatTest, RoundsLikeDoublesInsideTheirRange) {
    // ((1 x 1) / 125) x 125 is exactly 1 with one rounding per step.
    EXPECT_EQ((WideFloat(1) * WideFloat(1) / WideFloat(125) * WideFloat(125)).ToDouble(), 1.0);
    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> value(-1e6, 1e6);
    for (int i = 0, runs = test::PropertyRuns(10000); i < runs; ++i) {
        const double a = value(random), b = value(random);
        EXPECT_EQ((WideFloat(a) * WideFloat(b)).ToDouble(), a * b);
        EXPECT_EQ((WideFloat(a) / WideFloat(b)).ToDouble(), a / b);
        EXPECT_EQ(Sqrt(WideFloat(std::fabs(a))).ToDouble(), std::sqrt(std::fabs(a)));
    }
    // A subnormal result is rounded once, from the 53-bit value.
    const double denorm = std::numeric_limits<double>::denorm_min();
    // Three halves of the smallest subnormal lies midway between one and two units; the tie goes
    // to the even count, two.
    EXPECT_EQ((WideFloat(denorm) * WideFloat(3) / WideFloat(2)).ToDouble(), 2 * denorm);
}

TEST(WideFloatTest, SpecialValues) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(Log(WideFloat(0.0)), -inf);
    EXPECT_TRUE(std::isnan(Log(WideFloat(-1.0))));
    EXPECT_TRUE(std::isnan(Sqrt(WideFloat(-4.0)).ToDouble()));
    EXPECT_EQ(Log(WideFloat(inf)), inf);
    EXPECT_TRUE(std::isnan((WideFloat(inf) * WideFloat(0.0)).ToDouble()));
    EXPECT_EQ((WideFloat(1.0) / WideFloat(0.0)).ToDouble(), inf);
    EXPECT_EQ(Log(WideFloat(1.0)), 0.0);
}

// The logarithm of a wide value agrees with the double one wherever the
// argument is a double, to within one unit in the last place.
TEST(WideFloatTest, LogWithinOneUlp) {
    std::mt19937_64 random(11);
    for (int i = 0, runs = test::PropertyRuns(100000); i < runs; ++i) {
        const double x = std::bit_cast<double>(random() >> 1);  // positive
        // The shift clears only the sign, so infinities and NaNs still turn up.
        if (!std::isfinite(x) || x == 0) continue;
        const double ours = Log(WideFloat(x));
        const double reference = std::log(x);
        EXPECT_LE(std::fabs(ours - reference),
                  std::nextafter(std::fabs(reference), 1e308) - std::fabs(reference))
            << x;
    }
}

}  // namespace
}  // namespace ampliq
