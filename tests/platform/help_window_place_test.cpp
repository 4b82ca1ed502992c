// Where F1 puts the help window on screens from large to small: for the
// calculator centred on the screen, and for the About box over it. The
// windows are the program's own templates, in pixels as the two backends lay
// them out at 96 DPI, with the frames a window manager draws (the help
// window, being resizable, gets a thicker bottom edge than a dialog).
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/rules/window_place.h"
#include "res/dialogs.h"
#include "res/resource.h"

namespace ampliq::platform {
namespace {

// Pixels per four horizontal and eight vertical dialog units: the sans font
// that Qt substitutes and the classic system font.
struct Units {
    const char* name;
    int x, y;
};
constexpr Units kQtFont{"Qt", 7, 13};
constexpr Units kSystemFont{"Win32", 6, 13};

struct Frame {
    LONG left, top, right, bottom;
};
constexpr Frame kDialogFrame{1, 20, 1, 1};
constexpr Frame kHelpFrame{1, 20, 1, 5};

const platform::DialogTemplate& Template(int id) {
    for (const platform::DialogTemplate& t : res::ProgramDialogs())
        if (t.id == id) return t;
    throw std::runtime_error("no template " + std::to_string(id));
}

// A dialog on the screen: its frame and the controls that must stay in
// sight.
struct Placed {
    RECT frame;
    std::vector<RECT> keep;
};

Placed CentredDialog(int id, const Units& u, const RECT& around, const RECT& area) {
    const platform::DialogTemplate& t = Template(id);
    const LONG width = t.cx * u.x / 4 + kDialogFrame.left + kDialogFrame.right;
    const LONG height = t.cy * u.y / 8 + kDialogFrame.top + kDialogFrame.bottom;
    Placed placed{CentredFrame(around, width, height, area), {}};
    const LONG x0 = placed.frame.left + kDialogFrame.left;
    const LONG y0 = placed.frame.top + kDialogFrame.top;
    for (const platform::ControlTemplate& c : t.controls) {
        if (!MustStayInSight(c.kind, (c.style & WS_VISIBLE) != 0, !c.text.empty())) continue;
        placed.keep.push_back({x0 + c.x * u.x / 4, y0 + c.y * u.y / 8, x0 + (c.x + c.cx) * u.x / 4,
                               y0 + (c.y + c.cy) * u.y / 8});
    }
    return placed;
}

bool Intersect(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

struct ScreenCase {
    const char* name;
    LONG width, height;
    bool fromAbout;
    // How many fields, buttons and labels it may cover: none where the
    // screen has room for the help window at its least size beside, below,
    // above or over the picture; else the fewest that a corner allows.
    long mostCovered;
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.name;
}

class HelpWindowPlaceTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(HelpWindowPlaceTest, OnTheScreenAndClearOfTheControlsWhereThereIsRoom) {
    const ScreenCase& c = GetParam();
    const RECT area{0, 0, c.width, c.height};
    for (const Units& u : {kQtFont, kSystemFont}) {
        SCOPED_TRACE(u.name);
        Placed owner = CentredDialog(res::IDD_CALC, u, area, area);
        if (c.fromAbout) {
            const Placed about = CentredDialog(res::IDD_ABOUT, u, owner.frame, area);
            owner.frame = Bounding(owner.frame, about.frame);
            owner.keep.insert(owner.keep.end(), about.keep.begin(), about.keep.end());
        }
        const LONG frameWidth = kHelpFrame.left + kHelpFrame.right;
        const LONG frameHeight = kHelpFrame.top + kHelpFrame.bottom;
        const RECT help = PlacedBeside(
            owner.frame, kHelpWindowWidth + frameWidth, kHelpWindowHeight + frameHeight,
            kHelpWindowMinWidth + frameWidth, kHelpWindowMinHeight + frameHeight, area, owner.keep);
        EXPECT_GE(help.left, 0);
        EXPECT_GE(help.top, 0);
        EXPECT_LE(help.right, c.width);
        EXPECT_LE(help.bottom, c.height);
        EXPECT_GE(help.right - help.left,
                  std::min<LONG>(c.width, kHelpWindowMinWidth + frameWidth));
        EXPECT_GE(help.bottom - help.top,
                  std::min<LONG>(c.height, kHelpWindowMinHeight + frameHeight));
        const auto covered = std::count_if(owner.keep.begin(), owner.keep.end(),
                                           [&](const RECT& k) { return Intersect(help, k); });
        EXPECT_LE(covered, c.mostCovered);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, HelpWindowPlaceTest,
                         ::testing::Values(ScreenCase{"Screen1280x1024", 1280, 1024, false, 0},
                                           ScreenCase{"Screen1024x768", 1024, 768, false, 0},
                                           ScreenCase{"Screen800x600", 800, 600, false, 0},
                                           ScreenCase{"Screen640x480", 640, 480, false, 11},
                                           ScreenCase{"AboutBox1280x1024", 1280, 1024, true, 0},
                                           ScreenCase{"AboutBox1024x768", 1024, 768, true, 0},
                                           ScreenCase{"AboutBox800x600", 800, 600, true, 1},
                                           ScreenCase{"AboutBox640x480", 640, 480, true, 15}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ampliq::platform
