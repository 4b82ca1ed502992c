// Where the framework's windows go on the screen, the same on every backend.
// Rectangles are window frames in screen pixels; `area` is the work area of
// the screen that the owner (or the window) is on. Standard library only.
#pragma once

#include <optional>
#include <span>

#include "platform/dialog_template.h"
#include "platform/win_defs.h"

namespace ampliq::platform {

// The help window's client area, in pixels at 96 DPI: room for about 70
// characters a line and a screenful of a topic; no narrower or lower than
// the least that still reads.
inline constexpr int kHelpWindowWidth = 560;
inline constexpr int kHelpWindowHeight = 640;
inline constexpr int kHelpWindowMinWidth = 400;
inline constexpr int kHelpWindowMinHeight = 240;

// A window of width x height centred over `around` and kept inside `area`;
// where it cannot fit, its top left shows.
//
//   around {0,0,100,100}, 40 x 20, area {0,0,1000,1000}   ->  {30,40,70,60}
//   around {900,0,1000,100}, 200 x 20, same area          ->  {800,40,1000,60}
RECT CentredFrame(const RECT& around, int width, int height, const RECT& area);

// The smallest rectangle holding both: windows that stand together, as a
// dialog over its owner.
RECT Bounding(const RECT& a, const RECT& b);

// Whether a control of a window beside which the help window goes must
// stay in sight: what the user reads or works. A hidden control, a picture
// (icon, bitmap) and a static text that shows nothing may be covered.
constexpr bool MustStayInSight(ControlKind kind, bool visible, bool showsText) {
    if (!visible) return false;
    switch (kind) {
        case ControlKind::StaticIcon:
        case ControlKind::StaticBitmap:
            return false;
        case ControlKind::StaticText:
            return showsText;
        default:
            return true;
    }
}

// Whether a control that must stay in sight is one the user works (a field,
// a button) rather than only reads: covering one of those costs more.
constexpr bool IsWorked(ControlKind kind) {
    return kind == ControlKind::Edit || kind == ControlKind::PushButton;
}

// A secondary window (the help window) that must leave its owner's controls
// in sight: beside the owner, on the right when it fits there whole, else
// on the left when it fits there, else on the side with more room, narrowed
// to that room down to minWidth; failing that below or above the owner,
// lowered down to minHeight. Failing that, when `keep` names the controls
// that must stay in sight (fields, buttons, labels; a picture may be
// covered), in the corner of the screen, over the owner, where it covers
// the fewest of them, as large as it can be there; where `worked` names
// those of them that the user works (fields, buttons), the fewest of those
// first, then of the rest. Without `keep`, over the owner against the
// screen's edge on the roomier side. Never larger than `area` and always
// inside it. Without an owner, centred in `area`.
RECT PlacedBeside(const std::optional<RECT>& owner, int width, int height, int minWidth,
                  int minHeight, const RECT& area, std::span<const RECT> keep = {},
                  std::span<const RECT> worked = {});

}  // namespace ampliq::platform
