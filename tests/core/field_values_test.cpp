/*
 * Checks how field texts become numbers and the helpers this rests on. Read types a text into a
 * fresh in-memory panel and reads it back as a given field, so each case is independent of the
 * others. The kind of field decides which suffix letters count, which is why one text is read as a
 * resistance, a level and a voltage. Comparisons are exact, without tolerance.
 */
#include "core/field_values.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "core_values.h"

namespace ampliq {
namespace {

using namespace testing;

struct ReadCase {
    const char* text;
    double resistance;
    double level;
    double voltage;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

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

// The number ends at the first character that cannot continue it, while a suffix letter counts
// wherever it stands. So "4K7" is 4 * 1000 as a resistance, the 7 being lost, and "10 dBm" as a
// voltage is 10 * 0.001. Different letters multiply: "1MU" gives 0.001 * 1e-6 = 1e-9. An exponent
// without digits is dropped, so "1E-" is 1.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadByKindTest,
    ::testing::Values(
        ReadCase{"50", 50, 50, 50}, ReadCase{"4.7k", 4700, 4.7, 4.7}, ReadCase{"4K7", 4000, 4, 4},
        ReadCase{"1K5", 1000, 1, 1}, ReadCase{"1.5E3K", 1.5e6, 1500, 1500},
        ReadCase{".5", 0.5, 0.5, 0.5}, ReadCase{"5.", 5, 5, 5}, ReadCase{"+5", 5, 5, 5},
        ReadCase{"1E", 1, 1, 1}, ReadCase{"1E-", 1, 1, 1}, ReadCase{"1e3", 1000, 1000, 1000},
        ReadCase{"1.E5", 100000, 100000, 100000}, ReadCase{"1D5", 1, 1, 1},
        ReadCase{"1,5", 1, 1, 1}, ReadCase{"12abc", 12, 12, 12}, ReadCase{"0x10", 0, 0, 0},
        ReadCase{"abc", 0, 0, 0}, ReadCase{"K", 0, 0, 0}, ReadCase{"E5", 0, 0, 0},
        ReadCase{"1M", 1, 1, 0.001}, ReadCase{"500mV", 500, 500, 0.5},
        ReadCase{"2.2u", 2.2, 2.2, 2.2e-6}, ReadCase{"10n", 10, 10, 1e-8},
        ReadCase{"1MU", 1, 1, 1e-9}, ReadCase{"10 dBm", 10, 10, 0.01},
        ReadCase{"1E-3M", 0.001, 0.001, 1e-6}, ReadCase{"1E400", kInf, kInf, kInf},
        ReadCase{"-1E400", -kInf, -kInf, -kInf}, ReadCase{"1E-400", 0, 0, 0}, ReadCase{"", 0, 0, 0},
        ReadCase{"   ", 0, 0, 0}, ReadCase{"-", 0, 0, 0}, ReadCase{"- 5", 0, 0, 0},
        ReadCase{"  12", 12, 12, 12}, ReadCase{"\t\n\v\f\r7", 7, 7, 7},
        ReadCase{"1e+2", 100, 100, 100}, ReadCase{"-.5e1", -5, -5, -5}, ReadCase{"+-5", 0, 0, 0},
        ReadCase{".", 0, 0, 0}, ReadCase{".E5", 0, 0, 0}, ReadCase{"1.8e308", kInf, kInf, kInf},
        ReadCase{"4.9e-324", kMinSubnormal, kMinSubnormal, kMinSubnormal},
        ReadCase{"2e-324", 0, 0, 0}, ReadCase{"1E99999999999999999", kInf, kInf, kInf},
        ReadCase{"1E-9999999999999999", 0, 0, 0}, ReadCase{"0E99999", 0, 0, 0}));

TEST(ReadFieldValueTest, NegativeZeroReadsAsZero) {
    const double value = Read(FieldId::Pin, "-0");
    // Accepts a zero of either sign, so the sign itself is left open.
    EXPECT_TRUE(IsZeroValue(value));
}

TEST(ReadFieldValueTest, SeesOnlyTheFirst19Characters) {
    // The final 0 is the 20th character; were it read, the value would be ten times larger.
    EXPECT_EQ(Read(FieldId::Pin, "12345678901234567890"), 1234567890123456789.0);
    // The "K" is the 20th character and is never seen.
    EXPECT_EQ(Read(FieldId::Rin, "0.0000000000000001 K"), 1e-16);
    // One zero fewer makes "K" the 19th character, so it counts: 1e-15 * 1000.
    EXPECT_EQ(Read(FieldId::Rin, "0.000000000000001 K"), 1e-12);
    // A megabyte pasted into a field reads like its first 19 characters.
    std::string huge(1 << 20, 'k');
    huge.replace(0, 3, "2.5");
    // Sixteen of the letters lie within the first 19 characters, yet the factor of 1000 is applied
    // once.
    EXPECT_EQ(Read(FieldId::Rin, huge), 2500);
}

TEST(ReadFieldValueTest, NonFiniteTextsReadBackAsOrdinaryNumbers) {
    EXPECT_EQ(Read(FieldId::Pin, "1.$"), 1);
    EXPECT_EQ(Read(FieldId::Pin, "-1.$"), -1);
    EXPECT_EQ(Read(FieldId::Rin, "1.#INFE+000"), 1);
    // Reading stops at "#" with 1, and the "N" of "INF" then scales a voltage by 1e-9. Resistance
    // has no such suffix, so the same text gives 1 there.
    EXPECT_EQ(Read(FieldId::Vin, "1.#INFE+000"), 1e-9);  // it contains "N"
    EXPECT_EQ(Read(FieldId::Vin, "-1.#INFE+000"), -1e-9);
    EXPECT_EQ(Read(FieldId::Vin, "-1.#INDE+000"), -1e-9);
    EXPECT_EQ(Read(FieldId::Rin, "-1.#INDE+000"), -1);
}

TEST(ReadFieldValueTest, LeavesTheFieldTextAlone) {
    MemoryPanel panel;
    panel.Type(FieldId::Vin, "500mv");
    EXPECT_EQ(ReadFieldValue(panel, FieldId::Vin), 0.5);
    // Suffixes match in either case, but the field must keep the lower-case text as typed.
    EXPECT_EQ(panel.Text(FieldId::Vin), "500mv");
}

TEST(ReadFieldValueTest, EveryOtherByteEndsTheNumber) {
    // Bytes 128-255 are neither letters nor digits: accented capitals must
    // not count as suffix letters, nor anything else as part of the number.
    for (int byte = 1; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        // These bytes can continue the number, as in "3e7" or "3.7", so they are left out; the
        // loop starts at 1 because a NUL would end the text.
        if ((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E') continue;
        const std::string text = std::string("3") + c + "7";
        double expected = 3;
        // Written as a product because the comparison is exact and a decimal literal could differ
        // in the last bit.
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
        // Fills the whole capacity, including the place where the terminator belongs.
        std::memset(buffer, '7', capacity);  // no terminator
    }
    void SetFieldText(FieldId, const char*) override {}
};

TEST(ReadFieldValueTest, TerminatesWhatTheCarelessPanelLeft) {
    CarelessPanel panel;
    // Nineteen sevens: the reader has to put its own terminator after them, or the conversion
    // would run on past the buffer.
    EXPECT_EQ(ReadFieldValue(panel, FieldId::Pin), 7777777777777777777.0);
}

TEST(UppercaseInPlaceTest, OnlyAsciiLettersChange) {
    // An array rather than a pointer to a literal, because the text is changed in place.
    char text[] = "abz AZ 09 \xe4\xff\x80 mUn";
    UppercaseInPlace(text);
    EXPECT_STREQ(text, "ABZ AZ 09 \xe4\xff\x80 MUN");
}

TEST(IsZeroValueTest, OnlyBothZeros) {
    EXPECT_TRUE(IsZeroValue(0.0));
    EXPECT_TRUE(IsZeroValue(-0.0));
    EXPECT_FALSE(IsZeroValue(kMinSubnormal));
    EXPECT_FALSE(IsZeroValue(-kMinSubnormal));
    EXPECT_FALSE(IsZeroValue(kInf));
    EXPECT_FALSE(IsZeroValue(-kInf));
    EXPECT_FALSE(IsZeroValue(kNaN));
    // With one decimal this would show as -0.0, but the test is on the value, not on its display.
    EXPECT_FALSE(IsZeroValue(-0.0035));
}

TEST(FieldTableTest, IdsKindsAndIndexesAgree) {
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        EXPECT_EQ(FieldIndex(kFields[i].id), i);
        // Ids run without gaps from 1005 in table order, so inserting or moving a field shifts the
        // ids after it.
        EXPECT_EQ(static_cast<int>(kFields[i].id), 1005 + static_cast<int>(i));
    }
    EXPECT_EQ(KindOf(FieldId::Rout), FieldKind::Resistance);
    EXPECT_EQ(KindOf(FieldId::Vout), FieldKind::Voltage);
    EXPECT_EQ(KindOf(FieldId::VoltageGain), FieldKind::Gain);
    EXPECT_EQ(Field(FieldId::PowerGain).label, "Power Gain =");
}

}  // namespace
}  // namespace ampliq
