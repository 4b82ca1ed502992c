/*
 * Pure rectangle arithmetic for placing a window's frame in a given area, with no window system
 * calls. CentredFrame centres over a rectangle; PlacedBeside tries right, left, below, then above
 * an owner, shrinking if needed. Both finish in Inside, which pushes the result back into the
 * area.
 */
#include "platform/window_place.h"

#include <algorithm>

namespace ampliq::platform {
namespace {

LONG Width(const RECT& r) {
    return r.right - r.left;
}
LONG Height(const RECT& r) {
    return r.bottom - r.top;
}

// Moved inside `area`; a rectangle larger than it keeps its top left there.
RECT Inside(RECT r, const RECT& area) {
    // The outer max makes the left edge win: area 0 to 100, width 120, left 10 gives min(10, -20),
    // then 0.
    const LONG x = std::max(std::min(r.left, area.right - Width(r)), area.left);
    const LONG y = std::max(std::min(r.top, area.bottom - Height(r)), area.top);
    return {x, y, x + Width(r), y + Height(r)};
}

RECT At(LONG x, LONG y, LONG width, LONG height) {
    return {x, y, x + width, y + height};
}

}  // namespace

RECT CentredFrame(const RECT& around, int width, int height, const RECT& area) {
    const LONG x = around.left + Width(around) / 2 - width / 2;
    const LONG y = around.top + Height(around) / 2 - height / 2;
    return Inside(At(x, y, width, height), area);
}

RECT PlacedBeside(const std::optional<RECT>& owner, int width, int height, int minWidth,
                  int minHeight, const RECT& area) {
    LONG w = std::min<LONG>(width, Width(area));
    LONG h = std::min<LONG>(height, Height(area));
    if (!owner) return CentredFrame(area, w, h, area);
    const RECT& o = *owner;

    const LONG right = area.right - o.right;
    const LONG left = o.left - area.left;
    const LONG below = area.bottom - o.bottom;
    const LONG above = o.top - area.top;
    const LONG narrowest = std::min<LONG>(minWidth, w);
    const LONG lowest = std::min<LONG>(minHeight, h);
    // The right side is taken at full width, or narrowed when the left cannot hold w either and is
    // no roomier: w 300, right 200, left 150, minWidth 180 gives width 200.
    if (right >= w || (left < w && right >= left && right >= narrowest)) {
        return Inside(At(o.right, o.top, std::min(w, right), h), area);
    }
    if (left >= narrowest) {
        w = std::min(w, left);
        return Inside(At(o.left - w, o.top, w, h), area);
    }
    if (std::max(below, above) >= lowest) {
        if (below >= h || below >= above)
            return Inside(At(o.left, o.bottom, w, std::min(h, below)), area);
        h = std::min(h, above);
        return Inside(At(o.left, o.top - h, w, h), area);
    }
    // No side has the minimum room, so the window overlaps its owner, against the area's edge on
    // the roomier side.
    return Inside(At(right >= left ? area.right - w : area.left, o.top, w, h), area);
}

}  // namespace ampliq::platform
