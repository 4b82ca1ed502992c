/*
 * Works out window positions as pure arithmetic on rectangles, without calling the screen or any
 * window. PlacedBeside tries the sides of the owner in turn and hands over to LeastCovering only
 * when no side has room for the least size. The candidates beside, below, above or over the owner
 * end in Inside, which does the final clamping, while LeastCovering builds its candidates from the
 * corners of the area and needs no clamping. Callers pass sizes and rectangles in the same pixels.
 */
#include "platform/rules/window_place.h"

#include <algorithm>
#include <utility>
#include <vector>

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
    // The minimum is taken first and the maximum last, so the left edge wins when both cannot
    // hold: 150 wide in an area from 0 to 100 gives min(left, -50), then max(-50, 0) = 0.
    const LONG x = std::max(std::min(r.left, area.right - Width(r)), area.left);
    const LONG y = std::max(std::min(r.top, area.bottom - Height(r)), area.top);
    return {x, y, x + Width(r), y + Height(r)};
}

RECT At(LONG x, LONG y, LONG width, LONG height) {
    return {x, y, x + width, y + height};
}

// The comparisons are strict, so a rectangle that only touches a control's edge does not cover it.
// LeastCovering relies on this when it tries sizes that end exactly at an edge.
std::size_t Covered(const RECT& r, std::span<const RECT> keep) {
    return static_cast<std::size_t>(std::count_if(keep.begin(), keep.end(), [&](const RECT& k) {
        return r.left < k.right && k.left < r.right && r.top < k.bottom && k.top < r.bottom;
    }));
}

// The window, from minWidth x minHeight up to width x height, in a corner
// of `area` that covers the fewest of `worked`, then of `keep`, and of those
// the largest. The sizes tried are the extremes and those that stop at a
// control's edge.
RECT LeastCovering(LONG width, LONG height, LONG minWidth, LONG minHeight, const RECT& area,
                   std::span<const RECT> keep, std::span<const RECT> worked) {
    std::vector<LONG> widths{width, minWidth};
    std::vector<LONG> heights{height, minHeight};
    for (const std::span<const RECT> controls : {keep, worked}) {
        for (const RECT& k : controls) {
            // A window in a left corner that is k.left - area.left wide ends where the control
            // begins; the other value does the same from a right corner. Sizes outside the two
            // extremes are dropped.
            for (const LONG w : {k.left - area.left, area.right - k.right})
                if (w > minWidth && w < width) widths.push_back(w);
            for (const LONG h : {k.top - area.top, area.bottom - k.bottom})
                if (h > minHeight && h < height) heights.push_back(h);
        }
    }
    RECT best{};
    bool found = false;
    std::pair<std::size_t, std::size_t> bestCovered;
    for (const bool left : {true, false}) {
        for (const bool top : {true, false}) {
            for (const LONG w : widths) {
                for (const LONG h : heights) {
                    const RECT r = At(left ? area.left : area.right - w,
                                      top ? area.top : area.bottom - h, w, h);
                    // Pairs compare by their first number, so one worked control outweighs any
                    // number of others: {0, 5} beats {1, 0}. The larger area decides only between
                    // equal pairs, and on a full tie the corner tried first stays.
                    const std::pair covered{Covered(r, worked), Covered(r, keep)};
                    if (!found || covered < bestCovered ||
                        (covered == bestCovered && w * h > Width(best) * Height(best))) {
                        best = r;
                        bestCovered = covered;
                        found = true;
                    }
                }
            }
        }
    }
    return best;
}

}  // namespace

RECT Bounding(const RECT& a, const RECT& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

RECT CentredFrame(const RECT& around, int width, int height, const RECT& area) {
    const LONG x = around.left + Width(around) / 2 - width / 2;
    const LONG y = around.top + Height(around) / 2 - height / 2;
    return Inside(At(x, y, width, height), area);
}

RECT PlacedBeside(const std::optional<RECT>& owner, int width, int height, int minWidth,
                  int minHeight, const RECT& area, std::span<const RECT> keep,
                  std::span<const RECT> worked) {
    // The wanted size is cut to the area first and the minimums to that size, so the least never
    // exceeds the most on a small screen.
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
    // The right side is narrowed only when the left cannot take the whole width. With w 560 and
    // narrowest 400, right 450 and left 600 goes left at full width; right 450 and left 420 stays
    // right, 450 wide.
    if (right >= w || (left < w && right >= left && right >= narrowest)) {
        return Inside(At(o.right, o.top, std::min(w, right), h), area);
    }
    if (left >= narrowest) {
        w = std::min(w, left);
        return Inside(At(o.left - w, o.top, w, h), area);
    }
    if (std::max(below, above) >= lowest) {
        // One of the two sides is known to have the least height. Below wins if it takes the whole
        // height or is the roomier; otherwise above is the larger one and so has enough.
        if (below >= h || below >= above)
            return Inside(At(o.left, o.bottom, w, std::min(h, below)), area);
        h = std::min(h, above);
        return Inside(At(o.left, o.top - h, w, h), area);
    }
    if (!keep.empty() || !worked.empty())
        return LeastCovering(w, h, narrowest, lowest, area, keep, worked);
    return Inside(At(right >= left ? area.right - w : area.left, o.top, w, h), area);
}

}  // namespace ampliq::platform
