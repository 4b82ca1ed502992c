// Messages that come from the system, that is from a user's action on a
// window. Private to platform/.
#pragma once

#include "platform/wnd.h"

namespace ampliq::platform {

// GuardedSend (backend.h), and the window's widget is not deleted while the
// handler runs, even when the handler destroys the window.
LRESULT DispatchFromSystem(CWnd& wnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

}  // namespace ampliq::platform
