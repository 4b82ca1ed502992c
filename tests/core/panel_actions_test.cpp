#include "core/panel_actions.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/memory_panel.h"

namespace ampliq {
namespace {

using Texts = std::vector<std::pair<FieldId, std::string>>;

MemoryPanel PanelWith(const Texts& texts) {
    MemoryPanel panel;
    for (const auto& [field, text] : texts) panel.Type(field, text);
    return panel;
}

TEST(PanelActionsTest, Smoke) {
    MemoryPanel panel = PanelWith({{FieldId::Rin, "50"}, {FieldId::Pin, "0"}});
    OnGoPin(panel);
    EXPECT_EQ(panel.Text(FieldId::Vin), "6.3246E-001");
}

}  // namespace
}  // namespace ampliq
