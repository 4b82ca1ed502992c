// What a CWnd keeps on the Win32 side: its window handle and the window
// procedure it replaced, the system's menu, paint context and tooltips,
// beside the window core (whose controls, default command and disabled
// state the system keeps itself here). Private to platform/win32/.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/common/native_menu.h"
#include "platform/common/window_core.h"
#include "platform/win32/windows_api.h"

namespace ampliq::platform {

struct IconHandle {
    ::HICON large = nullptr;  // SM_CXICON x SM_CYICON, from the nearest size the resource has
    ::HICON small = nullptr;  // SM_CXSMICON x SM_CYSMICON
};

struct DeviceContext {
    ::HDC hdc = nullptr;
    HWND hwnd = nullptr;  // painted between BeginPaint and EndPaint
    PAINTSTRUCT paint{};
};

struct WindowState : WindowCore {
    CWnd* wnd = nullptr;
    HWND hwnd = nullptr;
    WNDPROC baseProc = nullptr;  // the dialog class's procedure
    std::unique_ptr<NativeMenu> nativeMenu;
    DeviceContext paintContext;
    HWND toolTips = nullptr;
    struct PendingHint {
        HWND control;
        std::wstring name, description, toolTip;
    };
    std::vector<PendingHint> pendingHints;  // until the window is up
    // Whether WM_INITDIALOG moved the window.
    bool movedDuringInit = false;

    static WindowState& Of(CWnd& wnd) { return *wnd.m_state; }
    static const WindowState& Of(const CWnd& wnd) { return *wnd.m_state; }

    // Routes the window's messages through wnd's message map from now on.
    void Attach(HWND handle);
    // Gives the window its own procedure back; no more messages reach wnd.
    void Detach();
    // The window is gone (WM_NCDESTROY): forgets it, ends the program when it
    // was the main window, and lets wnd know.
    void Destroyed();
};

// Posted to a dialog to give its controls the hints asked for so far
// (control_hints.cpp).
inline constexpr UINT kGiveControlHints = WM_APP + 0x0A11;
void GiveControlHints(WindowState& state);

// A right click on a dialog's background (WM_CONTEXTMENU) opens its system
// menu; false when the click was elsewhere (dialog.cpp).
bool ShowSystemMenuOnBackground(HWND dialog, ::WPARAM wParam, ::LPARAM lParam);

// The framework window of a handle; null when it is none of ours.
CWnd* WindowFromHandle(HWND hwnd);

// The module's instance handle.
HINSTANCE ModuleInstance();
// The program file's full path, in UTF-8.
std::string ModulePath();
// A system rectangle as the framework's placement rules take it.
inline RECT RectOf(const ::RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}
// The work area of the screen that the window is on (the primary one for
// none).
RECT WorkAreaOf(HWND hwnd);
// Pixels at 96 DPI as pixels at the system's DPI, which the manifest lets the
// program draw at and which stays fixed for its life.
int ScaledToSystemDpi(int pixels);

}  // namespace ampliq::platform
