#include "core/field_values.h"

#include <gtest/gtest.h>

namespace ampliq {
namespace {

TEST(FormatFieldValueTest, Smoke) { EXPECT_EQ(FormatFieldValue(50, FieldKind::Level), "50.0"); }

}  // namespace
}  // namespace ampliq
