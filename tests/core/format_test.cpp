#include "core/format.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <random>
#include <string>

#include "core/scan.h"
#include "core_values.h"
#include "tests/common/property_runs.h"

namespace ampliq {
namespace {

using namespace testing;

struct FormatCase {
    double value;
    const char* scientific;
    const char* fixed;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.value;
}

class FormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTest, BothFormats) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatFieldValue(c.value, FieldKind::Resistance), c.scientific);
    EXPECT_EQ(FormatFieldValue(c.value, FieldKind::Voltage), c.scientific);
    EXPECT_EQ(FormatFieldValue(c.value, FieldKind::Level), c.fixed);
    EXPECT_EQ(FormatFieldValue(c.value, FieldKind::Gain), c.fixed);
}

INSTANTIATE_TEST_SUITE_P(
    Values, FormatTest,
    ::testing::Values(
        FormatCase{50, "5.0000E+001", "50.0"}, FormatCase{4700, "4.7000E+003", "4700.0"},
        FormatCase{0.001, "1.0000E-003", "0.0"}, FormatCase{1.23456, "1.2346E+000", "1.2"},
        FormatCase{13.0103, "1.3010E+001", "13.0"}, FormatCase{9.99995, "1.0000E+001", "10.0"},
        FormatCase{9.96, "9.9600E+000", "10.0"}, FormatCase{0.05, "5.0000E-002", "0.1"},
        FormatCase{0.25, "2.5000E-001", "0.3"}, FormatCase{2.25, "2.2500E+000", "2.3"},
        FormatCase{-0.25, "-2.5000E-001", "-0.3"}, FormatCase{-0.04, "-4.0000E-002", "-0.0"},
        FormatCase{-2.5e-7, "-2.5000E-007", "-0.0"}, FormatCase{0.0, "0.0000E+000", "0.0"},
        FormatCase{-0.0, "0.0000E+000", "0.0"}, FormatCase{1e-310, "1.0000E-310", "0.0"},
        FormatCase{1e17, "1.0000E+017", "100000000000000000.0"},
        FormatCase{-1e16, "-1.0000E+016", "-10000000000000000.0"},
        FormatCase{1e20, "1.0000E+020", "100000000000000000000.0"},
        FormatCase{1152921504606846976.0, "1.1529E+018", "1152921504606847000.0"},
        FormatCase{1.03125, "1.0313E+000", "1.0"}, FormatCase{kMinSubnormal, "4.9407E-324", "0.0"},
        FormatCase{0.95, "9.5000E-001", "0.9"}, FormatCase{0.049999, "4.9999E-002", "0.0"},
        FormatCase{kInf, "1.#INFE+000", "1.$"}, FormatCase{-kInf, "-1.#INFE+000", "-1.$"},
        FormatCase{kNaN, "-1.#INDE+000", "-1.$"}, FormatCase{-kNaN, "-1.#INDE+000", "-1.$"}));

TEST(FormatFieldValueTest, LargestDoubleInFixedPoint) {
    const std::string expected = "17976931348623157" + std::string(292, '0') + ".0";
    EXPECT_EQ(FormatFieldValue(kMax, FieldKind::Level), expected);
    EXPECT_EQ(FormatFieldValue(kMax, FieldKind::Level).size(), 311u);
    EXPECT_EQ(FormatFieldValue(-kMax, FieldKind::Gain), "-" + expected);
    EXPECT_EQ(FormatFieldValue(kMax, FieldKind::Resistance), "1.7977E+308");
}

// Ties at the 17th significant digit of the exact binary value round away
// from zero, where a single correctly rounded printf would round to even.
TEST(FormatFieldValueTest, SeventeenDigitTiesRoundAwayFromZero) {
    // 2^53 - 3 over 4 is exactly 2251799813685247.25: 17 digits end in ...472|5.
    const double tie = 9007199254740989.0 / 4;
    ASSERT_EQ(tie * 4, 9007199254740989.0);
    EXPECT_EQ(FormatFieldValue(tie, FieldKind::Level), "2251799813685247.3");
    EXPECT_EQ(FormatFieldValue(-tie, FieldKind::Level), "-2251799813685247.3");
    // A hair above a 5-digit midpoint after the first rounding: 1.00005 is
    // stored as 1.000049999999999994..., whose 17 digits are 1.0000500000000000.
    EXPECT_EQ(FormatFieldValue(1.00005, FieldKind::Voltage), "1.0001E+000");
    // But 0.15 is stored as 0.1499999999999999944..., whose 17 digits are
    // 0.14999999999999999: no tie, and it shows 0.1.
    EXPECT_EQ(FormatFieldValue(0.15, FieldKind::Level), "0.1");
}

// Under a locale whose decimal point is a comma, which printf and strtod
// follow, the texts keep the point, "4.7k" reads as 4700 and "1,5" as 1.
TEST(FormatFieldValueTest, IgnoresTheLocale) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    const std::string saved = previous ? previous : "C";
    // The C library's names on Linux, then the Windows run time's.
    bool switched = false;
    for (const char* name : {"de_DE.UTF-8", "de_DE", "fr_FR.UTF-8", "German_Germany.1252"}) {
        if (std::setlocale(LC_ALL, name) != nullptr &&
            std::strcmp(std::localeconv()->decimal_point, ",") == 0) {
            switched = true;
            break;
        }
    }
    if (!switched) {
        std::setlocale(LC_ALL, saved.c_str());
        GTEST_SKIP() << "no locale with a decimal comma installed (scripts/deps makes de_DE.UTF-8)";
    }
    EXPECT_EQ(FormatFieldValue(2.25, FieldKind::Level), "2.3");
    EXPECT_EQ(FormatFieldValue(4700, FieldKind::Resistance), "4.7000E+003");
    EXPECT_EQ(Read(FieldId::Rin, "4.7k"), 4700);
    EXPECT_EQ(Read(FieldId::Rin, "1,5"), 1);
    std::setlocale(LC_ALL, saved.c_str());
}

// Every text of up to 19 characters that the calculator writes for a finite
// value reads back as the value it shows.
TEST(FormatFieldValueTest, WrittenTextsReadBackAsShown) {
    std::mt19937_64 random(20261215);
    for (int i = 0, runs = test::PropertyRuns(200000); i < runs; ++i) {
        const double value = std::bit_cast<double>(random());
        if (!std::isfinite(value)) continue;
        for (const FieldId field : {FieldId::Rin, FieldId::Pin, FieldId::Vin}) {
            const std::string text = FormatFieldValue(value, KindOf(field));
            if (text.size() > 19) continue;
            double shown = 0;
            ASSERT_TRUE(ScanNumber(text, shown)) << text;
            if (KindOf(field) != FieldKind::Level) {
                EXPECT_EQ(Read(field, text), shown) << text;
                // The shown value is the value within half a unit of the 5th
                // digit; 1.7977E+308, shown for the largest doubles, is infinite.
                if (std::isinf(shown)) continue;
                EXPECT_LE(std::fabs(shown - value), std::fabs(value) * 5.0001e-5) << text;
            } else {
                EXPECT_EQ(Read(field, text), shown) << text;
                EXPECT_LE(std::fabs(shown - value), 0.05 + std::fabs(value) * 1e-15) << text;
            }
        }
    }
}

// The formatted text must agree with an independent exact rounding: the
// exact decimal digits from printf("%.780e"), rounded half away by hand.
TEST(FormatFieldValueTest, AgreesWithExactDecimalExpansion) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> exponent(-30, 30);
    for (int i = 0, runs = test::PropertyRuns(20000); i < runs; ++i) {
        // Values near 5-digit and 1-decimal midpoints are where rounding goes wrong.
        double value = std::pow(10.0, exponent(random));
        if (i % 2 == 0) value = std::fabs(std::round(value * 2e4) / 2e4 + 5e-5 * ((i % 4) - 1));
        if (value == 0) continue;
        char exact[800];
        std::snprintf(exact, sizeof exact, "%.780e", value);
        // Round the exact digits to 17, half away, then to 5.
        std::string digits;
        digits.push_back(exact[0]);
        digits.append(exact + 2, exact + 782);
        int e10 = std::atoi(std::strchr(exact, 'e') + 1);
        auto roundAt = [](std::string d, std::size_t n, int& e) {
            const bool up = d[n] >= '5';
            d.resize(n);
            if (up) {
                int k = static_cast<int>(n) - 1;
                while (k >= 0 && d[k] == '9') d[k--] = '0';
                if (k < 0) {
                    d.insert(d.begin(), '1');
                    d.pop_back();
                    ++e;
                } else {
                    ++d[k];
                }
            }
            return d;
        };
        std::string d17 = roundAt(digits, 17, e10);
        std::string d5 = roundAt(d17, 5, e10);
        char expected[32];
        std::snprintf(expected, sizeof expected, "%c.%sE%c%03d", d5[0], d5.substr(1).c_str(),
                      e10 < 0 ? '-' : '+', std::abs(e10));
        ASSERT_EQ(FormatFieldValue(value, FieldKind::Voltage), expected) << exact;
    }
}

// The examples in format.h.
TEST(FormatFieldValueTest, ContractExamples) {
    EXPECT_EQ(FormatFieldValue(1.23456, FieldKind::Resistance), "1.2346E+000");
    EXPECT_EQ(FormatFieldValue(0.2, FieldKind::Voltage), "2.0000E-001");
    EXPECT_EQ(FormatFieldValue(-3.0103, FieldKind::Level), "-3.0");
    EXPECT_EQ(FormatFieldValue(0.25, FieldKind::Gain), "0.3");
    EXPECT_EQ(FormatFieldValue(-0.0, FieldKind::Voltage), "0.0000E+000");
    EXPECT_EQ(FormatFieldValue(-0.0, FieldKind::Level), "0.0");
}

}  // namespace
}  // namespace ampliq
