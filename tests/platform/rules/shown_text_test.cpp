#include "platform/rules/shown_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "probe_templates.h"

namespace ampliq::platform {
namespace {

TEST(ShownTextTest, ProbeLabelsShowAsEveryBackendShowsThem) {
    // The icon, "Fish & Chips" (SS_NOPREFIX), "&Name && number", an edit
    // whose "preset" is its text, and two buttons.
    std::vector<std::string> shown;
    for (const ControlTemplate& item : testing::ProbeTemplate(testing::kDefaultDialog).controls)
        shown.push_back(ShownText(item.kind, item.style, item.text));
    EXPECT_EQ(shown, (std::vector<std::string>{"", "Fish & Chips", "Name & number", "preset",
                                               "Other", "OK"}));
}

TEST(ShownTextTest, MnemonicMarksAreDroppedWhereTheKindHasThem) {
    constexpr std::uint32_t kText = WS_CHILD | WS_VISIBLE | SS_LEFT;
    constexpr std::uint32_t kButton = WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON;
    struct Case {
        ControlKind kind;
        std::uint32_t style;
        std::string_view text;
        std::string_view shown;
    };
    const Case cases[] = {
        {ControlKind::StaticText, kText, "&Go", "Go"},
        {ControlKind::StaticText, kText, "Fish && Chips", "Fish & Chips"},
        {ControlKind::StaticText, kText, "&&&x", "&x"},
        {ControlKind::StaticText, kText, "Trailing&", "Trailing"},
        {ControlKind::StaticText, kText, "&", ""},
        {ControlKind::StaticText, kText, "", ""},
        // UTF-8: the mark goes, the two bytes of the letter after it stay.
        {ControlKind::StaticText, kText, "Gr&\xC3\xBC\xC3\x9F", "Gr\xC3\xBC\xC3\x9F"},
        {ControlKind::StaticText, kText | SS_NOPREFIX, "A && &B", "A && &B"},
        {ControlKind::PushButton, kButton, "&Clear", "Clear"},
        // 0x80 on a button is not SS_NOPREFIX.
        {ControlKind::PushButton, kButton | SS_NOPREFIX, "&Clear", "Clear"},
        {ControlKind::Edit, WS_BORDER, "R&D", "R&D"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShownText(c.kind, c.style, c.text), c.shown) << c.text;
    }
}

}  // namespace
}  // namespace ampliq::platform
