/*
 * Checks the strict reading of field texts, which refuses what the ordinary reading would accept
 * in part. An empty error means the text is accepted; otherwise the message gives the field, the
 * text, its suffix letters and the value the ordinary reading yields. The last test runs one batch
 * line both ways to show that only the strict flag turns such a text into an error.
 */
#include "cli/strict_text.h"

#include <gtest/gtest.h>

#include <string>

#include "cli/batch.h"

namespace ampliq::cli {
namespace {

// The text is a std::string so that a case can carry a NUL inside: the last one is three bytes
// long, and its "x" does not count against it.
struct StrictCase {
    FieldId field;
    std::string text;
    bool strict;
};

// Plain numbers pass with at most the field's one suffix letter; anything
// the window would read only in part is refused.
const StrictCase kCases[] = {
    {FieldId::Rin, "", true},
    {FieldId::Rin, "50", true},
    {FieldId::Rin, "4.7k", true},
    {FieldId::Rout, "4.7K", true},
    {FieldId::Rin, "+.5", true},
    {FieldId::Rin, "5.", true},
    {FieldId::Rin, "1e3", true},
    {FieldId::Vin, "-2.5E-3u", true},
    {FieldId::Vin, "500m", true},
    {FieldId::Vout, "10N", true},
    {FieldId::Pin, "-10", true},
    {FieldId::PowerGain, "7.0", true},
    {FieldId::Rin, "123456789012345678k", true},    // 19 characters
    {FieldId::Rin, "1234567890123456789k", false},  // the k is past them
    {FieldId::Vin, "1Vrms", false},
    {FieldId::Vin, "500mV", false},
    {FieldId::Vin, "2,5", false},
    {FieldId::Rin, "1M", false},
    {FieldId::Rin, "abc", false},
    {FieldId::Vin, "1MU", false},
    {FieldId::Rin, "1kk", false},
    {FieldId::Rin, "4K7", false},
    {FieldId::Pin, "10K", false},
    {FieldId::Pin, "10 dBm", false},
    {FieldId::Rin, " 50", false},
    {FieldId::Rin, "50 ", false},
    {FieldId::Rin, "1e", false},
    {FieldId::Rin, "1e+", false},
    {FieldId::Rin, ".", false},
    {FieldId::Rin, "-", false},
    {FieldId::Rin, "k", false},
    {FieldId::Rin, "1..2", false},
    {FieldId::Vin, std::string("5\0x", 3), true},  // a NUL ends the text
};

TEST(StrictTextTest, PlainNumbersWithAtMostOneSuffixLetter) {
    for (const StrictCase& c : kCases) {
        EXPECT_EQ(StrictTextError(Field(c.field), c.text).empty(), c.strict)
            << Field(c.field).name << " \"" << c.text << "\"";
    }
}

TEST(StrictTextTest, ErrorNamesFieldTextLettersAndWhatTheWindowReads) {
    struct Message {
        FieldId field;
        const char* text;
        const char* message;
    };
    // The value quoted is what the loose reading makes of the text. In "1Vrms" the number stops at
    // "V", but the "m" further on still counts as milli, hence 1.0000E-003. Pout takes no suffix,
    // so "10K" is plain 10.
    const Message messages[] = {
        {FieldId::Vin, "1Vrms",
         "Vin \"1Vrms\" is not a number with at most one suffix letter (M, U or N) in 19 "
         "characters; the window reads it as 1.0000E-003"},
        {FieldId::Rin, "1M",
         "Rin \"1M\" is not a number with at most one suffix letter (K) in 19 characters; the "
         "window reads it as 1.0000E+000"},
        {FieldId::Rout, "abc",
         "Rout \"abc\" is not a number with at most one suffix letter (K) in 19 characters; the "
         "window reads it as 0.0000E+000"},
        {FieldId::Pout, "10K",
         "Pout \"10K\" is not a number with at most one suffix letter (none) in 19 characters; "
         "the window reads it as 10.0"},
    };
    for (const Message& m : messages) {
        EXPECT_EQ(StrictTextError(Field(m.field), m.text), m.message);
    }
}

TEST(StrictTextTest, BatchLineWithALooseTextIsBadOnlyWhenStrict) {
    const std::string line = R"({"fields": {"Rin": "50", "Vin": "2,5"}, "actions": ["go-vin"]})";
    std::string loose, strict;
    EXPECT_TRUE(AppendBatchAnswer(loose, line, 3));
    // The comma ends the number, so Vin is 2. Across 50 ohms that is 2 * 2 / (8 * 50) = 0.01 W, or
    // 10.0 dBm.
    EXPECT_TRUE(loose.starts_with(R"({"Rin": "5.0000E+001", "Pin": "10.0", "Vin": "2.0000E+000")"))
        << loose;
    EXPECT_FALSE(AppendBatchAnswer(strict, line, 3, true));
    // The good Rin does not save the line: the answer is a single error object, with the inner
    // quotes escaped for JSON and a newline at the end.
    EXPECT_EQ(strict,
              "{\"error\": \"line 3: Vin \\\"2,5\\\" is not a number with at most one suffix "
              "letter (M, U or N) in 19 characters; the window reads it as 2.0000E+000\"}\n");
}

}  // namespace
}  // namespace ampliq::cli
