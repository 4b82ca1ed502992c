// Message maps: the order tables are searched in, fall-through to the base
// class's table and to default processing, and command routing on to the
// application object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framework.h"

namespace ampliq::platform {
namespace {

std::vector<std::string> calls;

class BaseTarget : public CCmdTarget {
  public:
    const MessageMap* GetMessageMap() const override {
        static constexpr MessageEntry entries[] = {
            on::Command<100, &BaseTarget::OnBase100>(),
            on::Command<101, &BaseTarget::OnBase101>(),
            on::CommandRange<200, 209, &BaseTarget::OnRange>(),
        };
        static constexpr MessageMap map{&CCmdTarget::messageMap, entries};
        return &map;
    }
    static const MessageMap* BaseMap() { return BaseTarget().GetMessageMap(); }

  protected:
    void OnBase100() { calls.push_back("base 100"); }
    void OnBase101() { calls.push_back("base 101"); }
    void OnRange(UINT id) { calls.push_back("range " + std::to_string(id)); }
};

class DerivedTarget : public BaseTarget {
  public:
    const MessageMap* GetMessageMap() const override {
        static constexpr MessageEntry entries[] = {
            on::Command<100, &DerivedTarget::OnDerived100>(),
            on::Notify<5, 300, &DerivedTarget::OnNotify>(),
            on::Command<100, &DerivedTarget::OnNeverReached>(),
        };
        static const MessageMap map{BaseMap(), entries};
        return &map;
    }

  private:
    void OnDerived100() { calls.push_back("derived 100"); }
    void OnNotify() { calls.push_back("notify 5 from 300"); }
    void OnNeverReached() { calls.push_back("second entry"); }
};

TEST(message_map, derived_table_first_then_base_then_nothing) {
    struct Case {
        UINT id;
        int code;
        BOOL handled;
        const char* call;
    };
    const Case cases[] = {
        {100, 0, TRUE, "derived 100"},  // derived overrides, first entry wins
        {101, 0, TRUE, "base 101"},     // falls through to the base
        {200, 0, TRUE, "range 200"},   {209, 0, TRUE, "range 209"},
        {210, 0, FALSE, nullptr},      {300, 5, TRUE, "notify 5 from 300"},
        {300, 0, FALSE, nullptr},  // notification code must match
        {102, 0, FALSE, nullptr},
    };
    DerivedTarget target;
    for (const Case& c : cases) {
        calls.clear();
        EXPECT_EQ(target.OnCmdMsg(c.id, c.code), c.handled) << c.id;
        if (c.call) {
            EXPECT_EQ(calls, std::vector<std::string>{c.call}) << c.id;
        } else {
            EXPECT_TRUE(calls.empty()) << c.id;
        }
    }
}

}  // namespace
}  // namespace ampliq::platform
