// Dialog units to pixels. A horizontal dialog unit is a quarter of the
// dialog font's average character width, a vertical one an eighth of its
// height; templates are laid out in them so that a dialog grows with its
// font. Standard library only.
#pragma once

#include "platform/dialog_template.h"

namespace ampliq::platform {

// Pixels per four horizontal and eight vertical dialog units.
struct BaseUnits {
    int x = 6;
    int y = 13;
    constexpr bool operator==(const BaseUnits&) const = default;
};

// The base units of a font from its metrics: latinAdvance is the width of
// "A".."Z" and "a".."z" side by side, height the font's line height. The
// average width is rounded half up, as the system does. A font that gives
// no size keeps the default units (those of 8-point MS Sans Serif at 96 DPI).
constexpr BaseUnits BaseUnitsOfFont(int latinAdvance, int height) {
    if (latinAdvance <= 0 || height <= 0) return {};
    return {(latinAdvance / 26 + 1) / 2, height};
}

// a * b / c rounded half away from zero, for c > 0; 0 otherwise.
constexpr int MulDiv(int a, int b, int c) {
    if (c <= 0) return 0;
    const long long product = static_cast<long long>(a) * b;
    const long long half = c / 2;
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

// A rectangle of a template (x, y, cx, cy in dialog units) in pixels.
constexpr PixelRect MapDialogRect(BaseUnits units, int x, int y, int cx, int cy) {
    return {MulDiv(x, units.x, 4), MulDiv(y, units.y, 8), MulDiv(cx, units.x, 4),
            MulDiv(cy, units.y, 8)};
}

constexpr PixelRect MapDialogRect(BaseUnits units, const ControlTemplate& item) {
    return MapDialogRect(units, item.x, item.y, item.cx, item.cy);
}

}  // namespace ampliq::platform
