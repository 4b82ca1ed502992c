// CWnd over a window handle: the framework's window procedure, which routes
// the system's messages through the message maps and leaves the rest to the
// dialog manager, and the window's state, texts, icons and system menu.
#include "platform/wnd.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "platform/common/backend.h"
#include "platform/common/for_backends.h"
#include "platform/rules/window_place.h"
#include "platform/win32/text.h"
#include "platform/win32/window_state.h"
#include "text/latin1.h"

namespace ampliq::platform {
namespace {

// The attached windows by handle. Attach adds an entry and Detach removes it, so a handle that is
// not found here has no CWnd to take its messages.
std::unordered_map<HWND, CWnd*>& Windows() {
    static std::unordered_map<HWND, CWnd*> windows;
    return windows;
}

// The system's own menu, with what the program appends going into it too.
class SystemMenu final : public NativeMenu {
  public:
    // The menu handle is borrowed: it belongs to the window, and nothing here destroys it.
    explicit SystemMenu(HMENU menu) : m_menu(menu) {}
    bool Append(const CMenu::Item& item) override {
        if (item.flags & MF_SEPARATOR) return ::AppendMenuW(m_menu, MF_SEPARATOR, 0, nullptr);
        const std::wstring text = WideFromLatin1(item.text);
        return ::AppendMenuW(m_menu, MF_STRING, item.id, text.c_str());
    }

  private:
    HMENU m_menu;
};

// Copies the entries the menu has now, so that the framework's list starts out matching the
// system's. Only separators, ids and texts are taken over, not whether an entry is greyed or
// checked. A failed count is -1, which leaves the list empty.
std::vector<CMenu::Item> ItemsOf(HMENU menu) {
    std::vector<CMenu::Item> items;
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        const UINT state = ::GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        if (state & MF_SEPARATOR) {
            items.push_back({MF_SEPARATOR, 0, {}});
            continue;
        }
        // The 256 units include the terminator, so a longer text is cut to 255.
        wchar_t text[256] = {};
        ::GetMenuStringW(menu, static_cast<UINT>(i), text, 256, MF_BYPOSITION);
        items.push_back({MF_STRING, ::GetMenuItemID(menu, i), Latin1FromWide(text)});
    }
    return items;
}

::LRESULT CALLBACK FrameworkWindowProc(HWND hwnd, UINT message, ::WPARAM wParam, ::LPARAM lParam) {
    // Without an entry in the table there is no stored base procedure to call either, hence the
    // system's default one.
    CWnd* wnd = WindowFromHandle(hwnd);
    if (wnd == nullptr) return ::DefWindowProcW(hwnd, message, wParam, lParam);
    WindowState& state = WindowState::Of(*wnd);
    const WNDPROC base = state.baseProc;
    switch (message) {
        case WM_SETICON:
        case WM_GETICON:
            // Native handles: the framework's icons reach the system through
            // CWnd::SetIcon.
            return ::CallWindowProcW(base, hwnd, message, wParam, lParam);
        // The message carries a bare device context handle, but message maps expect a
        // DeviceContext. This one lives on the stack, so it must not be kept past the call;
        // SystemDefault takes the handle out again for the base procedure.
        case WM_ICONERASEBKGND: {
            DeviceContext dc{reinterpret_cast<::HDC>(wParam)};
            return GuardedSend(*wnd, message, reinterpret_cast<WPARAM>(&dc), lParam);
        }
        // The message map answers with a framework icon, and the system needs the native handle
        // inside it. A null answer leaves the choice to the base procedure.
        case WM_QUERYDRAGICON: {
            const auto icon = reinterpret_cast<HICON>(GuardedSend(*wnd, message));
            if (icon != nullptr) return reinterpret_cast<LRESULT>(icon->large);
            return ::CallWindowProcW(base, hwnd, message, wParam, lParam);
        }
        case kGiveControlHints:
            GiveControlHints(state);
            return 0;
        // The message goes through the map first, while the handle and base procedure are still
        // set: SystemDefault returns 0 without them. Destroyed ends by calling PostNcDestroy, so
        // neither wnd nor state is used after it, in case the object deletes itself there.
        case WM_NCDESTROY: {
            const LRESULT result = GuardedSend(*wnd, message, wParam, lParam);
            state.Destroyed();
            return result;
        }
        default:
            return GuardedSend(*wnd, message, wParam, lParam);
    }
}

}  // namespace

void WindowState::Attach(HWND handle) {
    hwnd = handle;
    // Entered before the procedure is swapped, so that the first message FrameworkWindowProc gets
    // already finds its CWnd.
    Windows()[handle] = wnd;
    baseProc = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(
        handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FrameworkWindowProc)));
}

// Does nothing on a second call, as the first clears the handle. The base procedure goes back
// before the table entry is erased, so that no message meets FrameworkWindowProc without its CWnd.
void WindowState::Detach() {
    if (hwnd == nullptr) return;
    if (baseProc) ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(baseProc));
    Windows().erase(hwnd);
    hwnd = nullptr;
    baseProc = nullptr;
}

// Detaches first, so that IsWindow is already FALSE for whatever WindowGone and PostNcDestroy run.
// PostNcDestroy stays last because nothing may rely on the object afterwards.
void WindowState::Destroyed() {
    Detach();
    systemMenu.Reset({});
    nativeMenu.reset();
    toolTips = nullptr;
    pendingHints.clear();
    WindowGone(*wnd);
    wnd->PostNcDestroy();
}

CWnd* WindowFromHandle(HWND hwnd) {
    const auto found = Windows().find(hwnd);
    return found == Windows().end() ? nullptr : found->second;
}

HINSTANCE ModuleInstance() {
    return ::GetModuleHandleW(nullptr);
}

RECT WorkAreaOf(HWND hwnd) {
    MONITORINFO monitor{};
    // The system refuses to fill the structure unless its size is set first.
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoW(::MonitorFromWindow(hwnd, MONITOR_DEFAULTTOPRIMARY), &monitor);
    return RectOf(monitor.rcWork);
}

int ScaledToSystemDpi(int pixels) {
    // Read once and kept, which holds because the system's DPI stays fixed for the program's life.
    // 96, meaning no scaling, stands in if the screen gives no value.
    static const int dpi = [] {
        const ::HDC screen = ::GetDC(nullptr);
        const int value = ::GetDeviceCaps(screen, LOGPIXELSY);
        ::ReleaseDC(nullptr, screen);
        return value > 0 ? value : 96;
    }();
    // MulDiv rounds to the nearest pixel: 10 pixels at 120 DPI are 12.5, which gives 13.
    return ::MulDiv(pixels, dpi, 96);
}

// The focus is usually in a control that has no CWnd of its own, so the search climbs through the
// parents to the first window in the table.
CWnd* FocusWindow() {
    for (HWND hwnd = ::GetFocus(); hwnd != nullptr; hwnd = ::GetParent(hwnd)) {
        if (CWnd* wnd = WindowFromHandle(hwnd)) return wnd;
        // For a window that is not a child, GetParent can return its owner; stopping here keeps an
        // owner from passing for the window with the focus.
        if (!(::GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD)) break;
    }
    return nullptr;
}

// ---- CWnd

CWnd::CWnd() : m_state(std::make_unique<WindowState>()) {
    m_core = m_state.get();
    m_state->wnd = this;
}

CWnd::~CWnd() {
    // The handle is copied because Detach clears the stored one. With the base procedure back in
    // place, the messages of the destruction bypass the message map, and neither Destroyed nor
    // PostNcDestroy runs.
    if (HWND hwnd = m_state->hwnd) {
        // Too late for messages: the derived parts are gone.
        m_state->Detach();
        ::DestroyWindow(hwnd);
    }
    ForgetMainWindow(*this);
}

// The dialog class's procedure does the rest, the framework only the icon
// slots: the system shows what they hold through ShowIcon.
std::optional<LRESULT> SystemDefault(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const WindowState& state = WindowState::Of(wnd);
    const HWND hwnd = state.hwnd;
    // Before Attach and after Detach there is no procedure to call, so the message counts as
    // handled with 0.
    if (hwnd == nullptr || state.baseProc == nullptr) return 0;
    switch (message) {
        case WM_SETICON:
        case WM_GETICON:
            // No value tells the caller that the system did not handle the message, which leaves
            // the icon slots to the framework.
            return std::nullopt;
        case WM_ICONERASEBKGND: {
            const auto* dc = reinterpret_cast<const DeviceContext*>(wParam);
            return ::CallWindowProcW(state.baseProc, hwnd, message,
                                     reinterpret_cast<WPARAM>(dc ? dc->hdc : nullptr), lParam);
        }
        case WM_QUERYDRAGICON:
            // Its answer is a native handle, which the framework has no name for.
            return 0;
        case WM_COMMANDHELP:
            return 0;
        case WM_CONTEXTMENU:
            // A click elsewhere goes on to the base procedure below.
            if (ShowSystemMenuOnBackground(hwnd, wParam, lParam)) return 0;
            break;
        default:
            break;
    }
    return ::CallWindowProcW(state.baseProc, hwnd, message, wParam, lParam);
}

void SystemCommand(CWnd&, UINT) {
    // The dialog class's procedure has taken every system command.
}

BOOL CWnd::IsWindow() const {
    return m_state->hwnd != nullptr;
}

BOOL CWnd::DestroyWindow() {
    if (m_state->hwnd == nullptr) return FALSE;
    // WM_NCDESTROY arrives within this call, so on return the handle is cleared and the object
    // itself may be gone; no member may be read after it.
    return ::DestroyWindow(m_state->hwnd);
}

BOOL CWnd::IsIconic() const {
    return m_state->hwnd && ::IsIconic(m_state->hwnd);
}

BOOL CWnd::IsWindowVisible() const {
    return m_state->hwnd && ::IsWindowVisible(m_state->hwnd);
}

void CWnd::GetClientRect(LPRECT lpRect) const {
    if (lpRect == nullptr) return;
    *lpRect = RECT{};
    ::RECT rect{};
    if (m_state->hwnd && ::GetClientRect(m_state->hwnd, &rect))
        *lpRect = RECT{rect.left, rect.top, rect.right, rect.bottom};
}

void CWnd::GetWindowRect(LPRECT lpRect) const {
    if (lpRect == nullptr) return;
    *lpRect = RECT{};
    ::RECT rect{};
    if (m_state->hwnd && ::GetWindowRect(m_state->hwnd, &rect))
        *lpRect = RECT{rect.left, rect.top, rect.right, rect.bottom};
}

BOOL CWnd::EnableWindow(BOOL bEnable) {
    if (m_state->hwnd == nullptr) return FALSE;
    // The result is the system's: nonzero when the window was disabled before, not when the call
    // succeeded.
    return ::EnableWindow(m_state->hwnd, bEnable);
}

BOOL CWnd::IsWindowEnabled() const {
    return m_state->hwnd && ::IsWindowEnabled(m_state->hwnd);
}

CWnd* CWnd::SetActiveWindow() {
    if (m_state->hwnd == nullptr) return GetActiveWindow();
    // A disabled window passes the activation on to its enabled popup, as a
    // click on it does.
    HWND target = m_state->hwnd;
    if (!::IsWindowEnabled(target)) {
        if (HWND popup = ::GetWindow(target, GW_ENABLEDPOPUP)) target = popup;
    }
    // The system returns the window that was active before; the result is null when that one is
    // not in the table.
    return WindowFromHandle(::SetActiveWindow(target));
}

CWnd* CWnd::GetActiveWindow() {
    return WindowFromHandle(::GetActiveWindow());
}

void CWnd::SetWindowText(const char* lpszString) {
    if (m_state->hwnd == nullptr) return;
    ::SetWindowTextW(m_state->hwnd, WideFromLatin1(lpszString ? lpszString : "").c_str());
}

namespace {

std::string TextOf(HWND hwnd) {
    if (hwnd == nullptr) return {};
    // The extra unit is for the terminator. The reported length can exceed the real one, so the
    // text is then cut to the count actually copied, which is 0 on failure.
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        ::GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return Latin1FromWide(text);
}

}  // namespace

int CWnd::GetWindowText(char* lpszStringBuf, int nMaxCount) const {
    return text::CopyOut(TextOf(m_state->hwnd), lpszStringBuf, nMaxCount);
}

int CWnd::GetDlgItemText(int nID, char* lpStr, int nMaxCount) const {
    // A missing window or control gives a null handle, which TextOf turns into an empty text.
    const HWND control = m_state->hwnd ? ::GetDlgItem(m_state->hwnd, nID) : nullptr;
    return text::CopyOut(TextOf(control), lpStr, nMaxCount);
}

void CWnd::SetDlgItemText(int nID, const char* lpszString) {
    if (m_state->hwnd == nullptr) return;
    ::SetDlgItemTextW(m_state->hwnd, nID, WideFromLatin1(lpszString ? lpszString : "").c_str());
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) {
    if (m_state->hwnd == nullptr) return nullptr;
    // Reverting throws away the window's modified menu, so the wrapper holding its handle and the
    // copied entries must go too; the next call without bRevert builds both anew.
    if (bRevert) {
        ::GetSystemMenu(m_state->hwnd, TRUE);
        m_state->nativeMenu.reset();
        m_state->systemMenu.Reset({});
        return nullptr;
    }
    HMENU menu = ::GetSystemMenu(m_state->hwnd, FALSE);
    if (menu == nullptr) return nullptr;
    // Filled on the first call only. Later calls return the same CMenu, with the entries the
    // program has appended since.
    if (!m_state->nativeMenu) {
        m_state->nativeMenu = std::make_unique<SystemMenu>(menu);
        m_state->systemMenu.Reset(ItemsOf(menu), m_state->nativeMenu.get());
    }
    return &m_state->systemMenu;
}

void ShowIcon(CWnd& wnd, BOOL bBigIcon) {
    // The message passes FrameworkWindowProc, which hands WM_SETICON straight to the base
    // procedure, so it does not come back through the message map. A null icon clears the slot.
    const WindowState& state = WindowState::Of(wnd);
    const HICON icon = bBigIcon ? state.bigIcon : state.smallIcon;
    ::HICON native = icon ? (bBigIcon ? icon->large : icon->small) : nullptr;
    ::SendMessageW(state.hwnd, WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL,
                   reinterpret_cast<LPARAM>(native));
}

void CWnd::CenterWindow(CWnd* pAlternateOwner) {
    const HWND hwnd = m_state->hwnd;
    if (hwnd == nullptr) return;
    CWnd* owner = pAlternateOwner ? pAlternateOwner : m_state->owner;
    const HWND ownerHwnd = owner ? owner->m_state->hwnd : nullptr;
    // The owner's screen decides the work area, so a window opens on the same screen as its owner
    // even if it was created on another.
    const RECT area = WorkAreaOf(ownerHwnd ? ownerHwnd : hwnd);
    // Over an owner that the user can see, else in the middle of the work area.
    RECT around = area;
    // A minimised window's rectangle lies off the screen, so it cannot serve as the place to
    // centre over. If any of these tests fails, the work area stays the reference.
    if (::RECT owned{}; ownerHwnd && ::IsWindowVisible(ownerHwnd) && !::IsIconic(ownerHwnd) &&
                        ::GetWindowRect(ownerHwnd, &owned))
        around = RectOf(owned);
    ::RECT frame{};
    ::GetWindowRect(hwnd, &frame);
    const RECT placed =
        CentredFrame(around, frame.right - frame.left, frame.bottom - frame.top, area);
    ::SetWindowPos(hwnd, nullptr, placed.left, placed.top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int CWnd::MessageBox(const char* lpszText, const char* lpszCaption, UINT nType) {
    const CWinApp* app = AfxGetApp();
    // The caption falls back to the application's name, then to an empty text. It is never passed
    // as null, for which the system would show its own "Error" title.
    const char* caption =
        lpszCaption ? lpszCaption : (app && app->m_pszAppName ? app->m_pszAppName : "");
    return ::MessageBoxW(m_state->hwnd, WideFromLatin1(lpszText ? lpszText : "").c_str(),
                         WideFromLatin1(caption).c_str(), nType);
}

}  // namespace ampliq::platform
