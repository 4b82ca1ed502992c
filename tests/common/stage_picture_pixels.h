// A few pixels of the amplifier-stage picture with the colours that the
// Linux window shows there, one of each colour where the picture is plain
// enough that its rendition at twice the density has the same colour in the
// pixel's 2 x 2 block. Coordinates at the picture's own size.
#pragma once

namespace ampliq::testing {

struct PicturePixel {
    const char* colour;
    int x, y;
    int red, green, blue;
};

inline constexpr PicturePixel kStagePicturePixels[] = {
    {"silver", 39, 32, 192, 192, 192}, {"white", 101, 27, 255, 255, 255},
    {"navy", 8, 26, 0, 0, 128},        {"black", 72, 10, 0, 0, 0},
    {"gray", 108, 30, 128, 128, 128},  {"yellow", 135, 41, 255, 255, 0},
};

}  // namespace ampliq::testing
