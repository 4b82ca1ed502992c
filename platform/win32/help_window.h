// The help engine's window on Win32: the help file's text in a read-only
// edit control, scrolled to the topic asked for. Private to platform/win32/
// and its tests.
#pragma once

#include <string>

#include "platform/win32/windows_api.h"

namespace ampliq::platform {

// Shows the text (title as the caption) at the line holding `offset`, a
// character of `text`; opens the window beside `beside` when it is not open
// yet, else brings it to the front. FALSE when the window cannot be made.
BOOL ShowHelpWindow(const std::wstring& title, const std::wstring& text, std::size_t offset,
                    HWND beside);
// The window, or null when it is not open.
HWND HelpWindowHandle();
void CloseHelpWindow();

}  // namespace ampliq::platform
