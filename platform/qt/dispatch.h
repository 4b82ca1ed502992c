// Messages that come from the system, that is from a user's action on a
// window. Private to platform/.
#pragma once

#include "platform/wnd.h"

namespace ampliq::platform {

// Sends the message to the window: an exception that escapes a handler is
// shown in a message box, never passed on to Qt.
LRESULT DispatchFromSystem(CWnd& wnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

}  // namespace ampliq::platform
