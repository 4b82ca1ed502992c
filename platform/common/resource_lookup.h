// Looking things up in the installed resource set, for the backends: the
// images under a number and the framework's own texts. Private to platform/.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/win_defs.h"

namespace ampliq::platform {

// The encoded images (PNG) under the number, in the order the set lists them.
std::vector<std::span<const unsigned char>> IconImages(UINT nID);
std::vector<std::span<const unsigned char>> BitmapImages(UINT nID);

// A PNG image's size, from its header; 0 x 0 when it is too short to be one.
struct PngSize {
    int width = 0;
    int height = 0;
};
PngSize PngSizeOf(std::span<const unsigned char> png);

// Of the images, the place of the one closest in width to `width` (the first
// of equals); 0 when there are none.
std::size_t NearestWidth(const std::vector<std::span<const unsigned char>>& images, int width);

// A string of the framework (AFX_IDP_...): the resource set's text when it has
// one, else the framework's own; ISO 8859-1.
std::string FrameworkText(UINT nID);

}  // namespace ampliq::platform
