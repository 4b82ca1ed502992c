// Resource images as Win32 handles. Private to platform/win32/.
#pragma once

#include "platform/win32/windows_api.h"

namespace ampliq::platform {

// The picture under the number on the dialog's face colour, scaled to the
// system's DPI, or smaller to fit whole in `room` (pixels; 0 for no limit)
// where it is more than an eighth larger, and kept for the life of the
// process; null when it is missing.
HBITMAP LoadBitmapHandle(UINT nID, ::SIZE room);

}  // namespace ampliq::platform
