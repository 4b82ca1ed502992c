// What the framework's shared code asks of the backend: where the focus is,
// who owns whom, which dialog runs modally, how file names read as text.
// Private to platform/.
#pragma once

#include <string>
#include <string_view>

#include "platform/wnd.h"

namespace ampliq::platform {

// The framework window that holds the keyboard focus (itself or one of its
// controls); null when it is none of ours.
CWnd* FocusWindow();
// The window's owner; null when it has none.
CWnd* OwnerOf(CWnd& wnd);
// The innermost dialog running modally; null when none runs.
CWnd* InnermostModalDialog();

// A file name of the system's (as the executable's path is given) as an
// ISO 8859-1 text.
std::string TextFromFileName(std::string_view fileName);

}  // namespace ampliq::platform
