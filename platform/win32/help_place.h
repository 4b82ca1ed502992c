// Where the help window opens on Win32: beside the window it helps with,
// clear of what the user reads or works there. Private to platform/win32/.
#pragma once

#include "platform/win32/windows_api.h"

namespace ampliq::platform {

// The frame for the help window beside `beside` (null: none), the windows
// over it that it owns (the About box, a message box) and the windows that
// own it.
::RECT PlaceHelpBeside(HWND beside, HWND helpWindow);

}  // namespace ampliq::platform
