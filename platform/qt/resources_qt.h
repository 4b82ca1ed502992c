// The installed resources as Qt needs them: bitmaps as images, the
// framework's own texts, and the application's name. Private to platform/.
#pragma once

#include <QImage>
#include <QString>

#include "platform/win_defs.h"

namespace ampliq::platform {

// The application's name as message box captions use it.
QString ApplicationName();

// Bitmap resource nIDResource decoded; null when missing.
QImage LoadBitmapImage(UINT nIDResource);

// The framework's built-in texts, unless the resources override them.
QString FrameworkString(UINT id);

}  // namespace ampliq::platform
