// What the backend knows of the program's windows that shared code asks
// about: where the focus is, who owns whom, which dialog runs modally.
// Private to platform/.
#pragma once

#include "platform/wnd.h"

namespace ampliq::platform {

// The framework window that holds the keyboard focus (itself or one of its
// controls); null when it is none of ours.
CWnd* FocusWindow();
// The window's owner; null when it has none.
CWnd* OwnerOf(CWnd& wnd);
// The innermost dialog running modally; null when none runs.
CWnd* InnermostModalDialog();

}  // namespace ampliq::platform
