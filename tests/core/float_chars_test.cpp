/*
 * Tests the writing of doubles as shortest and as scientific text, and the reading of scientific
 * text back. Fixed cases run through tables of function pointers, so the same expectations hold
 * for the unqualified functions and, where the C library is exact, for the c_library ones. Halfway
 * texts come from separate big-number arithmetic, which makes their expected values independent of
 * the code under test. Where the standard library has these conversions too, the last tests
 * compare both implementations by text and by bits, at edge values and on random input.
 */
#include "core/float_chars.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <tuple>
#include <utility>
#include <vector>

#include "core_values.h"
#include "tests/common/property_runs.h"

namespace ampliq {
namespace {

using namespace testing;

constexpr double kMinNormal = std::numeric_limits<double>::min();

// Copies the bits rather than converting the number, so a case can name an exact double:
// FromBits(1) is the smallest subnormal, not 1.0.
double FromBits(std::uint64_t bits) {
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

using ToChars = std::to_chars_result (*)(char*, char*, double);
using ToCharsPrecision = std::to_chars_result (*)(char*, char*, double, int);
using FromChars = std::from_chars_result (*)(const char*, const char*, double&);

// The C library's path holds where snprintf and strtod are exact: glibc, and
// musl under Emscripten. MinGW's strtod misreads some values by a unit in
// the last place; there the standard library's alone is tested.
#if defined(__GLIBC__) || defined(__EMSCRIPTEN__)
#define AMPLIQ_EXACT_C_LIBRARY 1
#else
#define AMPLIQ_EXACT_C_LIBRARY 0
#endif

// Each fixed case loops over these tables, so an implementation added here is held to all of their
// expectations at once.
const ToChars kShortest[] = {
    ToCharsShortest,
#if AMPLIQ_EXACT_C_LIBRARY
    c_library::ToCharsShortest,
#endif
};
const ToCharsPrecision kScientific[] = {
    ToCharsScientific,
#if AMPLIQ_EXACT_C_LIBRARY
    c_library::ToCharsScientific,
#endif
};
const FromChars kReadScientific[] = {
    FromCharsScientific,
#if AMPLIQ_EXACT_C_LIBRARY
    c_library::FromCharsScientific,
#endif
};

// The writer puts no terminating zero after its text, so the length comes from result.ptr. The
// pointer type of the first argument picks between this overload and the one with a precision.
std::string Text(ToChars write, double value) {
    char text[64];
    const std::to_chars_result result = write(text, text + sizeof text, value);
    EXPECT_EQ(result.ec, std::errc{});
    return std::string(text, result.ptr);
}

std::string Text(ToCharsPrecision write, double value, int precision) {
    // Beyond the digits after the point, the text needs room for a sign, the first digit, the
    // point and an exponent such as "e-324": 8 characters at most, well within the 32 added.
    std::string text(static_cast<std::size_t>(precision) + 32, '\0');
    const std::to_chars_result result =
        write(text.data(), text.data() + text.size(), value, precision);
    EXPECT_EQ(result.ec, std::errc{});
    return text.substr(0, static_cast<std::size_t>(result.ptr - text.data()));
}

// The value read, or nothing when out of range.
std::optional<double> Read(FromChars read, const std::string& text) {
    // A marker that must survive an out-of-range read: the reader has to leave its output alone
    // then, and a reader that stored 0 or infinity would fail the check below.
    double value = 12345;
    const std::from_chars_result result = read(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed even when the value is out of range, so a reader that stops
    // early cannot pass.
    EXPECT_EQ(result.ptr, text.data() + text.size()) << text;
    if (result.ec == std::errc::result_out_of_range) {
        EXPECT_EQ(value, 12345) << text;
        return std::nullopt;
    }
    EXPECT_EQ(result.ec, std::errc{}) << text;
    return value;
}

TEST(FloatCharsTest, ShortestIsFixedOrScientificWhicheverIsShorter) {
    // On equal length the fixed form wins: 0.001 and 1e-03 both take five characters, while 1e-04
    // is one shorter than 0.0001.
    const std::pair<double, const char*> cases[] = {
        {50, "50"},
        {1e21, "1e+21"},
        {5e-7, "5e-07"},
        {0.0001, "1e-04"},
        {0.001, "0.001"},
        {0.19908109506236915, "0.19908109506236915"},
        {123456789012, "123456789012"},
        {1e23, "1e+23"},
        {18446744073709551616.0, "18446744073709551616"},  // 2^64: exact digits
        {9007199254740993.0, "9007199254740992"},
        {0.1, "0.1"},
        {-2.5, "-2.5"},
        {-0.0, "-0"},
        {0.0, "0"},
        {kMax, "1.7976931348623157e+308"},
        {kMinNormal, "2.2250738585072014e-308"},
        {kMinSubnormal, "5e-324"},
        // The nearest 16 digits, ...044e-307, read back as a neighbour: the
        // interval below a power of two is half as wide as above.
        {std::ldexp(1.0, -1017), "7.120236347223045e-307"},
        {FromBits(0x4350000000000000), "18014398509481984"},  // 2^54
        {kInf, "inf"},
        {-kInf, "-inf"},
    };
    for (const auto& [value, text] : cases) {
        for (const ToChars write : kShortest) EXPECT_EQ(Text(write, value), text);
    }
}

TEST(FloatCharsTest, ScientificShowsTheExactValueRoundedToEven) {
    // Ties are judged on the exact binary value: 2.5, 3.5 and 0.125 are exact, so they go to the
    // even digit, while 0.1 is stored slightly high and shows a 6 at 17 places.
    const std::tuple<double, int, const char*> cases[] = {
        {0.1, 17, "1.00000000000000006e-01"},
        {2.5, 0, "2e+00"},
        {3.5, 0, "4e+00"},
        {0.125, 1, "1.2e-01"},
        {-1e300, 2, "-1.00e+300"},
        {kMinSubnormal, 20, "4.94065645841246544177e-324"},
        {0.0, 3, "0.000e+00"},
    };
    for (const auto& [value, precision, text] : cases) {
        for (const ToCharsPrecision write : kScientific) {
            EXPECT_EQ(Text(write, value, precision), text);
        }
    }
    // 2^-1074 has 751 significant digits, the last a 5; past them, zeros.
    for (const ToCharsPrecision write : kScientific) {
        // Precision 780 gives 781 digits. With the point at index 1, digit n from the second on
        // stands at index n, so digits 749 to 751 start at 749, the 30 zeros at 752 and the
        // exponent at 782.
        const std::string exact = Text(write, kMinSubnormal, 780);
        EXPECT_EQ(exact.substr(749, 3), "625");
        EXPECT_EQ(exact.substr(752, 30), std::string(30, '0'));
        EXPECT_EQ(exact.substr(782), "e-324");
    }
}

TEST(FloatCharsTest, ReadingRoundsToNearestAndReportsTheEndsOfTheRange) {
    // An empty value stands for out of range at either end, so a nonzero text that would round to
    // zero is an error, whereas zero with a huge exponent is still 0. The pairs ending in 8 and 7
    // near 2.47e-324 lie either side of half the smallest subnormal.
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"12.5e-1", 1.25},
        {"-12.5e-1", -1.25},
        {".5e1", 5},
        {"5.e0", 5},
        {"0.000e99999", 0},
        {"1.7976931348623158e308", kMax},
        {"1.797693134862315808e308", std::nullopt},
        {"1.e400", std::nullopt},
        {"2.4703282292062328e-324", kMinSubnormal},
        {"2.4703282292062327e-324", std::nullopt},
        {"1e-400", std::nullopt},
        {"9007199254740993e0", 9007199254740992.0},
        {"9007199254740995e0", 9007199254740996.0},
        {"9007199254740993.000000000000000000001e0", 9007199254740994.0},
        {"1e99999999999999999999", std::nullopt},
    };
    for (const auto& [text, value] : cases) {
        for (const FromChars read : kReadScientific) EXPECT_EQ(Read(read, text), value) << text;
    }
}

// The exact decimal of significand x 2^exponent as "d.ddd...eN".
std::string ExactText(std::uint64_t significand, int exponent) {
    // Little-endian limbs of nine decimal digits.
    constexpr std::uint64_t kBase = 1'000'000'000;
    // The significand must not be zero: it would leave no limbs, and limbs.back() below needs one.
    // The caller passes an odd number.
    std::vector<std::uint64_t> limbs;
    for (; significand != 0; significand /= kBase) limbs.push_back(significand % kBase);
    const auto multiply = [&](std::uint64_t factor) {
        std::uint64_t carry = 0;
        for (std::uint64_t& limb : limbs) {
            // Cannot overflow: a limb is below 10^9 and the factors used are at most 5^8 = 390625,
            // so the product and carry stay far below 2^64.
            const std::uint64_t product = limb * factor + carry;
            limb = product % kBase;
            carry = product / kBase;
        }
        for (; carry != 0; carry /= kBase) limbs.push_back(carry % kBase);
    };
    // significand x 2^-n = significand x 5^n x 10^-n
    const int twos = exponent > 0 ? exponent : 0;
    const int fives = exponent < 0 ? -exponent : 0;
    for (int i = 0; i < twos; i += 16) multiply(std::uint64_t{1} << std::min(16, twos - i));
    for (int i = 0; i < fives; i += 8) {
        std::uint64_t factor = 1;
        for (int j = i; j < std::min(i + 8, fives); ++j) factor *= 5;
        multiply(factor);
    }
    // The top limb is written without padding and each lower one is padded to nine digits, or
    // zeros inside the number would be lost.
    std::string digits = std::to_string(limbs.back());
    for (auto limb = limbs.rbegin() + 1; limb != limbs.rend(); ++limb) {
        const std::string part = std::to_string(*limb);
        digits += std::string(9 - part.size(), '0') + part;
    }
    // Multiplying by 5^n in place of dividing by 2^n leaves a factor of 10^-n, taken off here. For
    // 5 x 2^-2 the digits are 125 and the power is 3 - 1 - 2 = 0, giving "1.25e0".
    const int power = static_cast<int>(digits.size()) - 1 - fives;
    return digits.substr(0, 1) + "." + digits.substr(1) + "e" + std::to_string(power);
}

// Halfway between two doubles the even one wins; a digit either side of
// halfway decides, however far down.
TEST(FloatCharsTest, HalfwayTextsRoundToEvenAndTheLastDigitDecides) {
    // The engine's sequence is fixed by the standard and no distribution is used, so the same
    // cases come up on each run.
    std::mt19937_64 random(20261216);
    for (int i = 0; i < 300; ++i) {
        // Both neighbours normal or both subnormal, and below infinity.
        const std::uint64_t lowerBits = random() % (0x7fefffffffffffff);
        const double lower = FromBits(lowerBits);
        // For nonnegative doubles, adding one to the bits gives the next larger double, also
        // across a power of two.
        const double upper = FromBits(lowerBits + 1);
        const int biased = static_cast<int>(lowerBits >> 52);
        const std::uint64_t fraction = lowerBits & ((std::uint64_t{1} << 52) - 1);
        // A normal number has an implied leading one bit; a subnormal has none and shares the
        // exponent of the smallest normals, hence the 1 in place of 0 below.
        const std::uint64_t significand =
            biased == 0 ? fraction : fraction | std::uint64_t{1} << 52;
        const int exponent = (biased == 0 ? 1 : biased) - 1075;
        // The midpoint of s and s + 1 units is 2s + 1 half units, which is why the exponent drops
        // by one.
        const std::string halfway = ExactText(2 * significand + 1, exponent - 1);
        const std::string above =
            halfway.substr(0, halfway.find('e')) + "000001" + halfway.substr(halfway.find('e'));
        // One unit less in the last place, then nines: just below halfway.
        std::string below = halfway;
        std::size_t digit = halfway.find('e');
        // Borrows as in subtraction by hand: trailing zeros become nines until a nonzero digit is
        // found, so "1.20e3" turns into "1.19e3" and then "1.1999999e3". The leading digit is
        // nonzero, so the loop ends.
        while (below[--digit] == '0' || below[digit] == '.') {
            if (below[digit] == '0') below[digit] = '9';
        }
        --below[digit];
        below.insert(halfway.find('e'), "99999");
        const double even = (lowerBits & 1) == 0 ? lower : upper;

        for (const FromChars read : kReadScientific) {
            // With zero as the lower neighbour, rounding down would underflow, which the readers
            // report as out of range.
            if (even == 0) {
                EXPECT_EQ(Read(read, halfway), std::nullopt) << halfway;
            } else {
                EXPECT_EQ(Read(read, halfway), even) << halfway;
            }
            EXPECT_EQ(Read(read, above), upper) << above;
            if (lower == 0) {
                EXPECT_EQ(Read(read, below), std::nullopt) << below;
            } else {
                EXPECT_EQ(Read(read, below), lower) << below;
            }
        }
    }
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L && AMPLIQ_EXACT_C_LIBRARY

// Comparing bits tells -0.0 from 0.0, which == does not.
std::uint64_t Bits(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The C library's three against the standard library's, bit for bit.
void ExpectSameAsStandardLibrary(double value) {
    // A failed ASSERT leaves only this function, so the calling loop goes on to its next value.
    // Infinities and NaN are compared by their shortest text alone.
    const std::string shortest = Text(c_library::ToCharsShortest, value);
    ASSERT_EQ(shortest, Text(ToCharsShortest, value)) << Bits(value);
    if (!std::isfinite(value)) return;
    for (const int precision : {0, 5, 16, 17, 780}) {
        const std::string scientific = Text(c_library::ToCharsScientific, value, precision);
        ASSERT_EQ(scientific, Text(ToCharsScientific, value, precision)) << Bits(value);
    }
    // The 17 digits a format starts from, and those digits cut to fewer.
    const std::string digits17 = Text(c_library::ToCharsScientific, value, 16);
    const std::size_t e = digits17.find('e');
    // The second text drops the last six digits and keeps the exponent: for 0.1,
    // "1.0000000000000001e-01" becomes "1.0000000000e-01".
    for (const std::string& text : {digits17, digits17.substr(0, e - 6) + digits17.substr(e)}) {
        const std::optional<double> read = Read(c_library::FromCharsScientific, text);
        const std::optional<double> expected = Read(FromCharsScientific, text);
        ASSERT_EQ(read.has_value(), expected.has_value()) << text;
        if (read) {
            ASSERT_EQ(Bits(*read), Bits(*expected)) << text;
        }
    }
}

TEST(FloatCharsTest, SameAsStandardLibraryAtTheEdges) {
    std::vector<double> values = {kMax, -kMax, kMinNormal, kMinSubnormal, 1e23, 5e-324,
                                  kNaN, -kNaN, 0.0,        -0.0,          kInf};
    for (int power = -1074; power <= 1023; ++power) values.push_back(std::ldexp(1.0, power));
    for (int power = -323; power <= 308; ++power)
        values.push_back(std::strtod(("1e" + std::to_string(power)).c_str(), nullptr));
    for (std::uint64_t i = 0; i < 64; ++i) {
        values.push_back(9007199254740990.0 + static_cast<double>(i));  // around 2^53
        values.push_back(FromBits(i));                                  // the smallest subnormals
        values.push_back(FromBits(0x000fffffffffffff - i));             // the largest
    }
    // Loops over a copy, because push_back may reallocate the vector and invalidate the loop's
    // iterators.
    for (const double value : std::vector<double>(values)) {
        values.push_back(std::nextafter(value, 0.0));
        values.push_back(std::nextafter(value, kInf));
    }
    for (const double value : values) ExpectSameAsStandardLibrary(value);
}

TEST(FloatCharsTest, SameAsStandardLibraryOnRandomBits) {
    std::mt19937_64 random(20261216);
    for (int i = 0, runs = test::PropertyRuns(300000); i < runs; ++i)
        ExpectSameAsStandardLibrary(FromBits(random()));
}

// Canonical texts of random digits: long ones, and exponents past both ends.
TEST(FloatCharsTest, ReadsRandomTextsAsTheStandardLibrary) {
    std::mt19937_64 random(20261216);
    for (int i = 0, runs = test::PropertyRuns(100000); i < runs; ++i) {
        // Appended piece by piece: MinGW's GCC 12 warns falsely on insert.
        const int length = static_cast<int>(random() % 40) + 1;
        const int point = static_cast<int>(random() % static_cast<unsigned>(length + 1));
        std::string text;
        // Runs one pass more than there are digits, so that the point can also come last: two
        // digits give ".12", "1.2" or "12.".
        for (int d = 0; d <= length; ++d) {
            if (d == point) text += '.';
            if (d < length) text += static_cast<char>('0' + random() % 10);
        }
        text += 'e';
        // Exponents run from -360 to 339, so some texts overflow and others underflow, and both
        // readers must then agree on having no value.
        text += std::to_string(static_cast<int>(random() % 700) - 360);
        const std::optional<double> read = Read(c_library::FromCharsScientific, text);
        const std::optional<double> expected = Read(FromCharsScientific, text);
        ASSERT_EQ(read.has_value(), expected.has_value()) << text;
        if (read) {
            ASSERT_EQ(Bits(*read), Bits(*expected)) << text;
        }
    }
}

#endif

}  // namespace
}  // namespace ampliq
