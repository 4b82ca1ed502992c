/*
 * Pins down the in-memory panel that other tests use in place of a window: how it copies text out,
 * where typed text ends, and when a stored result is dropped.
 */
#include "core/memory_panel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace ampliq {
namespace {

using namespace testing;

TEST(MemoryPanelTest, GetFieldTextCopiesAtMostCapacityMinusOne) {
    MemoryPanel panel;
    panel.Type(FieldId::Rout, "123456");
    char buffer[8];
    // The filler shows how far a copy reaches: with capacity 4 the terminator lands in buffer[3],
    // and buffer[4] must stay untouched.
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
    // The explicit length keeps the embedded NUL in the string. The space after \0 matters:
    // without it the compiler would read \034 as one octal escape.
    panel.Type(FieldId::Pin, std::string("12\0 34", 6));
    EXPECT_EQ(panel.Text(FieldId::Pin), "12");
    panel.TypeOwned(FieldId::Vin, std::string("5\0 6", 4));
    EXPECT_EQ(panel.Text(FieldId::Vin), "5");
    panel.TypeOwned(FieldId::Vin, std::string(100, '7'));
    EXPECT_EQ(panel.Text(FieldId::Vin), std::string(100, '7'));
}

// The unrounded value stays beside its display text only until the field
// is written as a text again.
TEST(MemoryPanelTest, ResultIsKeptUntilTheTextIsReplaced) {
    MemoryPanel panel;
    FieldPanel& asPanel = panel;
    asPanel.SetFieldResult(FieldId::Vin, 0.1, "1.0000E-001");
    EXPECT_EQ(panel.Text(FieldId::Vin), "1.0000E-001");
    EXPECT_EQ(panel.Result(FieldId::Vin), 0.1);
    EXPECT_EQ(panel.Result(FieldId::Vout), std::nullopt);

    asPanel.SetFieldResult(FieldId::Pin, 1.0, "1.0");
    asPanel.SetFieldResult(FieldId::Vout, 2.0, "2.0000E+000");
    asPanel.SetFieldText(FieldId::Vin, "");
    // Typing the very text already shown still drops the result.
    panel.Type(FieldId::Pin, "1.0");
    EXPECT_EQ(panel.Result(FieldId::Vin), std::nullopt);
    EXPECT_EQ(panel.Result(FieldId::Pin), std::nullopt);
    EXPECT_EQ(panel.Result(FieldId::Vout), 2.0);
}

}  // namespace
}  // namespace ampliq
