// Printing the help window's topic: the system's print dialog, then the
// rich edit control's own layout page by page. Private to platform/win32/
// and its tests.
#pragma once

#include <cstddef>

#include "platform/win32/windows_api.h"

namespace ampliq::platform {

// Asks for a printer and prints the text's characters from `start` to `end`
// under the document name `title`.
void PrintHelpText(HWND owner, HWND text, std::size_t start, std::size_t end, const wchar_t* title);

// Lays the characters from `start` to `end` out on pages of `page` (in
// twips, margins taken off) and draws each on `dc`, between StartPage and
// EndPage when `printing`; the number of pages, 0 when the control lays
// none out.
int DrawHelpPages(HWND text, ::HDC dc, std::size_t start, std::size_t end, ::RECT page,
                  bool printing);

}  // namespace ampliq::platform
