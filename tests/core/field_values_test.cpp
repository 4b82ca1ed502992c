#include "core/field_values.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <ostream>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <utility>

#include "core/memory_panel.h"

namespace ampliq {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kMinSubnormal = std::numeric_limits<double>::denorm_min();

double Read(FieldId field, const std::string& text) {
    MemoryPanel panel;
    panel.Type(field, text);
    return ReadFieldValue(panel, field);
}

// ---------------------------------------------------------------- reading

struct ReadCase {
    const char* text;
    double resistance;
    double level;
    double voltage;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ReadByKindTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadByKindTest, ReadsAsEachKind) {
    const ReadCase& c = GetParam();
    EXPECT_EQ(Read(FieldId::Rin, c.text), c.resistance) << "Resistance: " << c.text;
    EXPECT_EQ(Read(FieldId::Pin, c.text), c.level) << "Level: " << c.text;
    EXPECT_EQ(Read(FieldId::Vin, c.text), c.voltage) << "Voltage: " << c.text;
    // The output side reads exactly like the input side.
    EXPECT_EQ(Read(FieldId::Rout, c.text), c.resistance);
    EXPECT_EQ(Read(FieldId::Pout, c.text), c.level);
    EXPECT_EQ(Read(FieldId::Vout, c.text), c.voltage);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadByKindTest,
    ::testing::Values(ReadCase{"50", 50, 50, 50}, ReadCase{"4.7k", 4700, 4.7, 4.7},
                      ReadCase{"4K7", 4000, 4, 4}, ReadCase{"1K5", 1000, 1, 1},
                      ReadCase{"1.5E3K", 1.5e6, 1500, 1500}, ReadCase{".5", 0.5, 0.5, 0.5},
                      ReadCase{"5.", 5, 5, 5}, ReadCase{"+5", 5, 5, 5}, ReadCase{"1E", 1, 1, 1},
                      ReadCase{"1E-", 1, 1, 1}, ReadCase{"1e3", 1000, 1000, 1000},
                      ReadCase{"1.E5", 100000, 100000, 100000}, ReadCase{"1D5", 1, 1, 1},
                      ReadCase{"1,5", 1, 1, 1}, ReadCase{"12abc", 12, 12, 12},
                      ReadCase{"0x10", 0, 0, 0}, ReadCase{"abc", 0, 0, 0}, ReadCase{"K", 0, 0, 0},
                      ReadCase{"E5", 0, 0, 0}, ReadCase{"1M", 1, 1, 0.001},
                      ReadCase{"500mV", 500, 500, 0.5}, ReadCase{"2.2u", 2.2, 2.2, 2.2e-6},
                      ReadCase{"10n", 10, 10, 1e-8}, ReadCase{"1MU", 1, 1, 1e-9},
                      ReadCase{"10 dBm", 10, 10, 0.01}, ReadCase{"1E-3M", 0.001, 0.001, 1e-6},
                      ReadCase{"1E400", kInf, kInf, kInf}, ReadCase{"-1E400", -kInf, -kInf, -kInf},
                      ReadCase{"1E-400", 0, 0, 0}, ReadCase{"", 0, 0, 0},
                      ReadCase{"   ", 0, 0, 0}, ReadCase{"-", 0, 0, 0}, ReadCase{"- 5", 0, 0, 0},
                      ReadCase{"  12", 12, 12, 12}, ReadCase{"\t\n\v\f\r7", 7, 7, 7},
                      ReadCase{"1e+2", 100, 100, 100}, ReadCase{"-.5e1", -5, -5, -5},
                      ReadCase{"+-5", 0, 0, 0}, ReadCase{".", 0, 0, 0}, ReadCase{".E5", 0, 0, 0},
                      ReadCase{"1.8e308", kInf, kInf, kInf},
                      ReadCase{"4.9e-324", kMinSubnormal, kMinSubnormal, kMinSubnormal},
                      ReadCase{"2e-324", 0, 0, 0},
                      ReadCase{"1E99999999999999999", kInf, kInf, kInf},
                      ReadCase{"1E-9999999999999999", 0, 0, 0},
                      ReadCase{"0E99999", 0, 0, 0}));

TEST(ScanNumberTest, RoundsToTheNearestDoubleAtTheEndsOfTheRange) {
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

TEST(ReadFieldValueTest, NegativeZeroReadsAsZero) {
    const double value = Read(FieldId::Pin, "-0");
    EXPECT_TRUE(IsZeroValue(value));
}

TEST(ReadFieldValueTest, SeesOnlyTheFirst19Characters) {
    EXPECT_EQ(Read(FieldId::Pin, "12345678901234567890"), 1234567890123456789.0);
    // The "K" is the 20th character and is never seen.
    EXPECT_EQ(Read(FieldId::Rin, "0.0000000000000001 K"), 1e-16);
    EXPECT_EQ(Read(FieldId::Rin, "0.000000000000001 K"), 1e-12);
    // A megabyte pasted into a field reads like its first 19 characters.
    std::string huge(1 << 20, 'k');
    huge.replace(0, 3, "2.5");
    EXPECT_EQ(Read(FieldId::Rin, huge), 2500);
}

TEST(ReadFieldValueTest, NonFiniteTextsReadBackAsOrdinaryNumbers) {
    EXPECT_EQ(Read(FieldId::Pin, "1.$"), 1);
    EXPECT_EQ(Read(FieldId::Pin, "-1.$"), -1);
    EXPECT_EQ(Read(FieldId::Rin, "1.#INFE+000"), 1);
    EXPECT_EQ(Read(FieldId::Vin, "1.#INFE+000"), 1e-9);  // it contains "N"
    EXPECT_EQ(Read(FieldId::Vin, "-1.#INFE+000"), -1e-9);
    EXPECT_EQ(Read(FieldId::Vin, "-1.#INDE+000"), -1e-9);
    EXPECT_EQ(Read(FieldId::Rin, "-1.#INDE+000"), -1);
}

TEST(ReadFieldValueTest, LeavesTheFieldTextAlone) {
    MemoryPanel panel;
    panel.Type(FieldId::Vin, "500mv");
    EXPECT_EQ(ReadFieldValue(panel, FieldId::Vin), 0.5);
    EXPECT_EQ(panel.Text(FieldId::Vin), "500mv");
}

TEST(ReadFieldValueTest, EveryOtherByteEndsTheNumber) {
    // Bytes 128-255 are neither letters nor digits: accented capitals must
    // not count as suffix letters, nor anything else as part of the number.
    for (int byte = 1; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        if ((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E') continue;
        const std::string text = std::string("3") + c + "7";
        double expected = 3;
        if (c == 'm' || c == 'M') expected = 3 * 0.001;
        if (c == 'u' || c == 'U') expected = 3 * 1e-6;
        if (c == 'n' || c == 'N') expected = 3 * 1e-9;
        EXPECT_EQ(Read(FieldId::Vin, text), expected) << "byte " << byte;
    }
}

// A panel that hands out more than it was asked for must not make the
// reading run past its buffer.
class CarelessPanel final : public FieldPanel {
public:
    void GetFieldText(FieldId, char* buffer, std::size_t capacity) override {
        std::memset(buffer, '7', capacity);  // no terminator
    }
    void SetFieldText(FieldId, const char*) override {}
};

TEST(ReadFieldValueTest, TerminatesWhatTheCarelessPanelLeft) {
    CarelessPanel panel;
    EXPECT_EQ(ReadFieldValue(panel, FieldId::Pin), 7777777777777777777.0);
}

TEST(UppercaseInPlaceTest, OnlyAsciiLettersChange) {
    char text[] = "abz AZ 09 \xe4\xff\x80 mUn";
    UppercaseInPlace(text);
    EXPECT_STREQ(text, "ABZ AZ 09 \xe4\xff\x80 MUN");
}

// ------------------------------------------------------------- formatting

struct FormatCase {
    double value;
    const char* scientific;
    const char* fixed;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.value; }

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

TEST(FormatFieldValueTest, IgnoresTheLocale) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    const std::string saved = previous ? previous : "C";
    bool switched = false;
    for (const char* name : {"de_DE.UTF-8", "de_DE", "fr_FR.UTF-8", "C.UTF-8"}) {
        if (std::setlocale(LC_ALL, name) != nullptr) {
            switched = true;
            break;
        }
    }
    EXPECT_EQ(FormatFieldValue(2.25, FieldKind::Level), "2.3");
    EXPECT_EQ(FormatFieldValue(4700, FieldKind::Resistance), "4.7000E+003");
    EXPECT_EQ(Read(FieldId::Rin, "4.7k"), 4700);
    EXPECT_EQ(Read(FieldId::Rin, "1,5"), 1);
    std::setlocale(LC_ALL, saved.c_str());
    if (!switched) GTEST_SKIP() << "no locale with a decimal comma installed";
}

// Every text of up to 19 characters that the calculator writes for a finite
// value reads back as the value it shows.
TEST(FormatFieldValueTest, WrittenTextsReadBackAsShown) {
    std::mt19937_64 random(20261215);
    for (int i = 0; i < 200000; ++i) {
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
    for (int i = 0; i < 20000; ++i) {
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

// -------------------------------------------------------------- zero test

TEST(IsZeroValueTest, OnlyBothZeros) {
    EXPECT_TRUE(IsZeroValue(0.0));
    EXPECT_TRUE(IsZeroValue(-0.0));
    EXPECT_FALSE(IsZeroValue(kMinSubnormal));
    EXPECT_FALSE(IsZeroValue(-kMinSubnormal));
    EXPECT_FALSE(IsZeroValue(kInf));
    EXPECT_FALSE(IsZeroValue(-kInf));
    EXPECT_FALSE(IsZeroValue(kNaN));
    EXPECT_FALSE(IsZeroValue(-0.0035));
}

// ---------------------------------------------------------- memory panel

TEST(MemoryPanelTest, GetFieldTextCopiesAtMostCapacityMinusOne) {
    MemoryPanel panel;
    panel.Type(FieldId::Rout, "123456");
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    panel.GetFieldText(FieldId::Rout, buffer, 4);
    EXPECT_STREQ(buffer, "123");
    EXPECT_EQ(buffer[4], 'x');
    panel.GetFieldText(FieldId::Rout, buffer, 1);
    EXPECT_STREQ(buffer, "");
    panel.GetFieldText(FieldId::Rout, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "123456");
}

TEST(MemoryPanelTest, TypingStopsAtNul) {
    MemoryPanel panel;
    panel.Type(FieldId::Pin, std::string("12\0 34", 6));
    EXPECT_EQ(panel.Text(FieldId::Pin), "12");
}

TEST(FieldTableTest, IdsKindsAndIndexesAgree) {
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        EXPECT_EQ(FieldIndex(kFields[i].id), i);
        EXPECT_EQ(static_cast<int>(kFields[i].id), 1005 + static_cast<int>(i));
    }
    EXPECT_EQ(KindOf(FieldId::Rout), FieldKind::Resistance);
    EXPECT_EQ(KindOf(FieldId::Vout), FieldKind::Voltage);
    EXPECT_EQ(KindOf(FieldId::VoltageGain), FieldKind::Gain);
    EXPECT_EQ(Field(FieldId::PowerGain).label, "Power Gain =");
}

}  // namespace
}  // namespace ampliq
