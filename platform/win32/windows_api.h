// The Win32 API for the backend. The framework's own headers come first:
// they define names (WM_PAINT, IDOK, ...) that <windows.h> defines again as
// macros of the same values, and must be read before those exist. The
// macros that would rename the framework's members (SendMessage becomes
// SendMessageW, ...) are removed; the backend calls the wide functions by
// their own names. Private to platform/win32/.
#pragma once

#include "platform/dialog.h"
#include "platform/help.h"
#include "platform/resources.h"
#include "platform/win_app.h"
#include "platform/wnd.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// After windows.h, which these need.
#include <commctrl.h>

#undef AppendMenu
#undef DefWindowProc
#undef GetDlgItemText
#undef GetMenuString
#undef GetWindowText
#undef LoadIcon
#undef LoadString
#undef MessageBox
#undef SendMessage
#undef SetDlgItemText
#undef SetWindowText
#undef WinHelp

namespace ampliq::platform {

// An entry point of a library loaded at run time, typed as the caller
// declares it; nullptr where the library has none.
template <class Function>
Function LibraryEntry(HMODULE library, const char* name) {
    if (library == nullptr) return nullptr;
    return reinterpret_cast<Function>(
        reinterpret_cast<void (*)()>(::GetProcAddress(library, name)));
}

}  // namespace ampliq::platform
