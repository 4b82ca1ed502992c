#include "platform/win32/help_window.h"

#include <algorithm>

#include "platform/win32/window_state.h"

namespace ampliq::platform {
namespace {

constexpr wchar_t kClassName[] = L"AmpliqHelp";
constexpr int kTextId = 1;

HWND helpWindow = nullptr;
HFONT helpFont = nullptr;
WNDPROC editProc = nullptr;

// Escape closes the help window from its text, as it does a dialog.
::LRESULT CALLBACK TextProc(HWND hwnd, UINT message, ::WPARAM wParam, ::LPARAM lParam) {
    if (message == WM_KEYDOWN && wParam == VK_ESCAPE) {
        ::PostMessageW(::GetParent(hwnd), WM_CLOSE, 0, 0);
        return 0;
    }
    if (message == WM_GETDLGCODE) {
        return ::CallWindowProcW(editProc, hwnd, message, wParam, lParam) | DLGC_WANTALLKEYS;
    }
    return ::CallWindowProcW(editProc, hwnd, message, wParam, lParam);
}

::LRESULT CALLBACK HelpProc(HWND hwnd, UINT message, ::WPARAM wParam, ::LPARAM lParam) {
    switch (message) {
        case WM_SIZE:
            if (HWND text = ::GetDlgItem(hwnd, kTextId)) {
                ::MoveWindow(text, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
            }
            return 0;
        case WM_SETFOCUS:
            if (HWND text = ::GetDlgItem(hwnd, kTextId)) ::SetFocus(text);
            return 0;
        case WM_DESTROY:
            if (helpWindow == hwnd) helpWindow = nullptr;
            return 0;
        default:
            return ::DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

bool RegisterHelpClass() {
    static const bool registered = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = &HelpProc;
        wc.hInstance = ModuleInstance();
        wc.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        wc.hbrBackground = ::GetSysColorBrush(COLOR_WINDOW);
        wc.lpszClassName = kClassName;
        return ::RegisterClassExW(&wc) != 0;
    }();
    return registered;
}

// Beside `beside`, on the side with more room, narrowed to that room down to
// a readable width; over its right part when even that does not fit.
::RECT PlaceBeside(HWND beside, int width, int height) {
    // The window's text grows with the system's DPI, and so must its width.
    const int kNarrowest = ScaledToSystemDpi(400);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoW(::MonitorFromWindow(beside, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const ::RECT area = monitor.rcWork;
    height = std::min<int>(height, area.bottom - area.top);
    ::RECT owner{area.left, area.top, area.left, area.top};
    if (beside) ::GetWindowRect(beside, &owner);
    const int right = area.right - owner.right;
    const int left = owner.left - area.left;
    ::LONG x = 0;
    if (std::max(right, left) >= std::min(width, kNarrowest)) {
        width = std::min(width, std::max(right, left));
        x = right >= left ? owner.right : owner.left - width;
    } else {
        width = std::min<int>(width, area.right - area.left);
        x = area.right - width;
    }
    const ::LONG y = std::max<::LONG>(std::min<::LONG>(owner.top, area.bottom - height), area.top);
    return {x, y, x + width, y + height};
}

}  // namespace

BOOL ShowHelpWindow(const std::wstring& title, const std::wstring& text, std::size_t offset,
                    HWND beside) {
    if (helpWindow == nullptr) {
        if (!RegisterHelpClass()) return FALSE;
        const ::RECT place = PlaceBeside(beside, ScaledToSystemDpi(560), ScaledToSystemDpi(480));
        helpWindow =
            ::CreateWindowExW(0, kClassName, title.c_str(), WS_OVERLAPPEDWINDOW, place.left,
                              place.top, place.right - place.left, place.bottom - place.top,
                              nullptr, nullptr, ModuleInstance(), nullptr);
        if (helpWindow == nullptr) return FALSE;
        const HWND edit = ::CreateWindowExW(
            WS_EX_CLIENTEDGE, L"EDIT", nullptr,
            WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 0, 0,
            0, 0, helpWindow, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTextId)),
            ModuleInstance(), nullptr);
        if (edit == nullptr) {
            ::DestroyWindow(helpWindow);
            return FALSE;
        }
        if (helpFont == nullptr) {
            NONCLIENTMETRICSW metrics{};
            metrics.cbSize = sizeof metrics;
            if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
                helpFont = ::CreateFontIndirectW(&metrics.lfMessageFont);
        }
        if (helpFont) ::SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(helpFont), FALSE);
        // The help file may hold up to its limit, beyond the control's default.
        ::SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);
        editProc = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TextProc)));
        ::RECT client{};
        ::GetClientRect(helpWindow, &client);
        ::MoveWindow(edit, 0, 0, client.right, client.bottom, FALSE);
        if (beside) {
            const ::LRESULT icon = ::SendMessageW(beside, WM_GETICON, ICON_BIG, 0);
            const ::LRESULT smallIcon = ::SendMessageW(beside, WM_GETICON, ICON_SMALL, 0);
            ::SendMessageW(helpWindow, WM_SETICON, ICON_BIG, icon);
            ::SendMessageW(helpWindow, WM_SETICON, ICON_SMALL, smallIcon);
        }
    }
    ::SetWindowTextW(helpWindow, title.c_str());
    const HWND edit = ::GetDlgItem(helpWindow, kTextId);
    ::SetWindowTextW(edit, text.c_str());
    ::ShowWindow(helpWindow, ::IsIconic(helpWindow) ? SW_RESTORE : SW_SHOW);
    // The topic's line at the top of the window, the caret on it.
    const auto position = static_cast<WPARAM>(offset);
    ::SendMessageW(edit, EM_SETSEL, position, static_cast<LPARAM>(position));
    const LRESULT line = ::SendMessageW(edit, EM_LINEFROMCHAR, position, 0);
    const LRESULT first = ::SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0);
    ::SendMessageW(edit, EM_LINESCROLL, 0, static_cast<LPARAM>(line - first));
    ::SetForegroundWindow(helpWindow);
    ::SetFocus(edit);
    return TRUE;
}

HWND HelpWindowHandle() {
    return helpWindow;
}

void CloseHelpWindow() {
    if (helpWindow) ::DestroyWindow(helpWindow);
    helpWindow = nullptr;
}

}  // namespace ampliq::platform
