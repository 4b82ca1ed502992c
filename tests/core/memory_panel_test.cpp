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

}  // namespace
}  // namespace ampliq
