// Back and Forward of a help window: where each goes after a run of steps.
#include "platform/help/history.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace ampliq::testing {
namespace {

// A reader's steps from place to place: "go X" goes to X (a step when the
// view moved), "back" and "forward" go where the history says, "new" opens
// another document at the top.
TEST(HelpHistory, BackAndForwardReturnToThePlacesLeft) {
    struct Case {
        const char* name;
        std::vector<std::string> steps;
        std::string here;
        bool canGoBack;
        bool canGoForward;
    };
    const Case cases[] = {
        {"the first topic is no step", {"go a"}, "a", false, false},
        {"back", {"go top", "go a", "back"}, "top", false, true},
        {"back and forward",
         {"go top", "go a", "go b", "back", "back", "forward"},
         "a",
         true,
         true},
        {"a step ends forward", {"go top", "go a", "back", "go b"}, "b", true, false},
        {"no step where the view stays", {"go top", "go top", "back"}, "top", false, false},
        {"nowhere back from the first", {"go top", "back", "forward"}, "top", false, false},
        {"a new document forgets", {"go top", "go a", "new", "back"}, "top", false, false},
        {"forward returns to where back left",
         {"go top", "go a", "back", "back", "forward"},
         "a",
         true,
         false},
    };
    for (const Case& c : cases) {
        platform::HelpHistory<std::string> history;
        std::string here;
        for (const std::string& step : c.steps) {
            if (step.starts_with("go ")) {
                const std::string to = step.substr(3);
                history.Went(here, to != here);
                here = to;
            } else if (step == "new") {
                history.Clear();
                here = "top";
                history.Went(here, false);
            } else {
                const auto place = step == "back" ? history.Back(here) : history.Forward(here);
                if (place) here = *place;
            }
        }
        EXPECT_EQ(here, c.here) << c.name;
        EXPECT_EQ(history.CanGoBack(), c.canGoBack) << c.name;
        EXPECT_EQ(history.CanGoForward(), c.canGoForward) << c.name;
    }
}

}  // namespace
}  // namespace ampliq::testing
