#include "core/scan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core_values.h"

namespace ampliq {
namespace {

using namespace testing;

TEST(ScanNumberTest, RoundsToTheNearestDoubleAtTheEndsOfTheRange) {
    // The smallest subnormal is about 4.94e-324: the text ending in 328 lies just above half of it
    // and rounds up, the one ending in 327 just below and gives zero.
    const std::pair<const char*, double> cases[] = {
        {"1.7976931348623157e308", kMax},
        {"1.7976931348623158e308", kMax},
        {"1.797693134862315807937e308", kMax},  // just below the midpoint to infinity
        {"1.797693134862315808e308", kInf},     // at or past it
        {"2.4703282292062328e-324", kMinSubnormal},
        {"2.4703282292062327e-324", 0},
        {"-0.000000000000000000000000000001e-300", -0.0},
        {"00000000000000000000000000000000001", 1},
    };
    for (const auto& [text, expected] : cases) {
        double value = 12345;
        ASSERT_TRUE(ScanNumber(text, value)) << text;
        EXPECT_EQ(value, expected) << text;
    }
    double untouched = 12345;
    EXPECT_FALSE(ScanNumber("-.e5", untouched));
    EXPECT_EQ(untouched, 12345);
}

// The canonical digits are built on the stack up to 64 characters and on the
// heap beyond: each side of that edge, with the longest exponent the scan
// keeps, the text is read whole (AddressSanitizer watches the writes).
TEST(ScanNumberTest, ReadsTextsAtTheEdgeOfTheStackBuffer) {
    struct Case {
        std::string text;
        double expected;
    };
    std::vector<Case> cases;
    // Appended, never prefixed: MinGW-w64's GCC 12 sees an overlap in
    // operator+(const char*, std::string&&) with -Wrestrict.
    for (const std::size_t digits : {47, 48, 49}) {
        const std::string ones(digits, '1');
        std::string power(digits, '0');
        power[0] = '1';
        cases.push_back({power + "e-" + std::to_string(digits - 1), 1});
        cases.push_back({std::string(".").append(power).append("e1"), 1});
        cases.push_back({std::string("1.").append(power, 1).append("e0"), 1});
        for (const std::string& mantissa :
             {ones, std::string(".").append(ones), std::string("-").append(ones, 1).append(".1")}) {
            const double sign = mantissa[0] == '-' ? -1.0 : 1.0;
            cases.push_back({mantissa + "e-99999999999", sign * 0.0});
            cases.push_back({mantissa + "E+99999999999", sign * kInf});
        }
    }
    for (const Case& c : cases) {
        double value = 12345;
        ASSERT_TRUE(ScanNumber(c.text, value)) << c.text;
        EXPECT_EQ(value, c.expected) << c.text;
        EXPECT_EQ(std::signbit(value), std::signbit(c.expected)) << c.text;
    }
}

// The examples in scan.h.
TEST(ScanNumberTest, ContractExamples) {
    // -12.5 times 10 is -125, with DBM left unread; a bare E adds no exponent.
    const std::pair<const char*, double> read[] = {
        {"  -12.5E1DBM", -125.0}, {"1E", 1.0}, {"1E400", kInf}};
    for (const auto& [text, expected] : read) {
        double value = 0;
        ASSERT_TRUE(ScanNumber(text, value)) << text;
        EXPECT_EQ(value, expected) << text;
    }
    // No digit before the exponent; a blank after the sign.
    for (const char* text : {".E5", "- 5"}) {
        double value = 12345;
        EXPECT_FALSE(ScanNumber(text, value)) << text;
        EXPECT_EQ(value, 12345) << text;
    }
}

}  // namespace
}  // namespace ampliq
