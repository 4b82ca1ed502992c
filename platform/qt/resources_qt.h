// The installed resources as Qt needs them: bitmaps as images and the
// framework's own texts. Private to platform/.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>
#include <span>

#include "platform/win_defs.h"

namespace ampliq::platform {

// A PNG file as an image of 32 bits a pixel (ARGB32, or RGB32 where the file
// has no alpha); null when it cannot be read.
QImage DecodePng(std::span<const unsigned char> png);

// Bitmap resource nIDResource decoded; null when missing.
QImage LoadBitmapImage(UINT nIDResource);

// Bitmap resource nID for a screen of this pixel ratio: from a ratio of 2 on,
// its rendition at twice the size where the resource has one, drawn at the
// same logical size; otherwise the bitmap itself. Null when missing.
QPixmap LoadBitmapPixmap(unsigned nID, double devicePixelRatio);

// The framework's built-in texts, unless the resources override them.
QString FrameworkString(UINT id);

}  // namespace ampliq::platform
