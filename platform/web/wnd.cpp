// CWnd over an element of the page: its state, texts, icons, system menu,
// enabling and activation.
#include "platform/wnd.h"

#include <algorithm>
#include <unordered_map>

#include "platform/common/backend.h"
#include "platform/common/for_backends.h"
#include "platform/rules/shown_text.h"
#include "platform/rules/window_place.h"
#include "platform/web/dom.h"
#include "platform/web/window_state.h"
#include "platform/win_app.h"
#include "text/latin1.h"

namespace ampliq::platform {
namespace {

// Maps handles to windows without owning them. RegisterWindow adds an entry; DestroyWindow and the
// destructor remove it, so no entry outlives its CWnd. Being local to the function, the map is
// built on first use, whatever the order of start-up across files.
std::unordered_map<int, CWnd*>& Windows() {
    static std::unordered_map<int, CWnd*> windows;
    return windows;
}

// Turns a size into edges: left 10 and width 200 give right 210.
RECT RectOf(const dom::Rect& r) {
    return {r.left, r.top, r.left + r.width, r.top + r.height};
}

}  // namespace

// Some browsers keep F1 for their own help: the menu is the other way in.
constexpr UINT kHelpCommand = 0xF180;

std::vector<CMenu::Item> StandardSystemMenu() {
    // The page moves a window by its caption; there is no keyboard move.
    // Alt+F4 reaches the page only where the system leaves it to the
    // browser, so the menu does not promise it.
    return {{MF_STRING, kHelpCommand, "&Help\tF1"}, {MF_STRING, SC_CLOSE, "&Close"}};
}

// Uses find, since operator[] would add a null entry for each unknown number. A handle of 0 or of
// a destroyed window gives null.
CWnd* WindowFromHandle(int handle) {
    const auto found = Windows().find(handle);
    return found == Windows().end() ? nullptr : found->second;
}

// The state and the map must agree on the handle. It must not be 0, which the state reads as no
// window.
void RegisterWindow(CWnd& wnd, int handle) {
    WindowState::Of(wnd).handle = handle;
    Windows()[handle] = &wnd;
}

CWnd* FocusWindow() {
    return WindowFromHandle(dom::ActiveWindow());
}

std::optional<int> SystemIconSize(bool) {
    return std::nullopt;
}

ScreenSize PrimaryScreenSize() {
    const dom::Rect screen = dom::Screen();
    return {screen.width, screen.height};
}

BOOL CDC::DrawIcon(int, int, HICON) {
    // A page's window is never minimised, so the program never draws its icon.
    return FALSE;
}

CPaintDC::CPaintDC(CWnd*) {}
CPaintDC::~CPaintDC() = default;

CWnd::CWnd() : m_state(std::make_unique<WindowState>()) {
    m_core = m_state.get();
    m_state->wnd = this;
    m_state->systemMenu.Reset(StandardSystemMenu());
}

CWnd::~CWnd() {
    // A handle still set means DestroyWindow has not run. The map entry goes first, so a lookup
    // cannot find the dying object.
    if (const int handle = m_state->handle) {
        // Too late for messages: the derived parts are gone.
        Windows().erase(handle);
        dom::Destroy(handle);
    }
    ForgetMainWindow(*this);
}

std::optional<LRESULT> SystemDefault(CWnd&, UINT, WPARAM, LPARAM) {
    return std::nullopt;
}

void SystemCommand(CWnd& wnd, UINT command) {
    const WindowState& state = WindowState::Of(wnd);
    if (command == kHelpCommand) {
        // As F1 in this window.
        GuardedSend(HelpCommandTarget(wnd), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(ID_HELP), 0));
    } else if (command == SC_KEYMENU && state.handle) {
        dom::OpenMenu(state.handle, state.systemMenu.Items(), -1, -1);
    }
}

BOOL CWnd::IsWindow() const {
    return m_state->handle != 0;
}

// The order matters: WM_DESTROY goes out while the handle and controls are still there, so a
// handler can read the texts; WM_NCDESTROY follows when they are gone. A window without a handle
// returns FALSE and sends nothing.
BOOL CWnd::DestroyWindow() {
    const int handle = m_state->handle;
    if (handle == 0) return FALSE;
    SendMessage(WM_DESTROY);
    Windows().erase(handle);
    // From here IsWindow is false; the page's element is removed by the local copy of the handle.
    // Controls, menu and disabled flag are reset too, so the object holds nothing of this window
    // if it is given another.
    m_state->handle = 0;
    m_state->controls.clear();
    m_state->systemMenu.Reset(StandardSystemMenu());
    m_state->disabled = false;
    dom::Destroy(handle);
    SendMessage(WM_NCDESTROY);
    WindowGone(*this);
    // Must stay the last use of the object: by the framework's custom an override may delete it
    // here.
    PostNcDestroy();
    return TRUE;
}

BOOL CWnd::IsIconic() const {
    return FALSE;
}

BOOL CWnd::IsWindowVisible() const {
    return m_state->handle != 0 && dom::Shown(m_state->handle);
}

// The origin is 0, 0 and the caption is taken off the height: a frame 300 high with a caption of
// 30 gives bottom 270. Without a window the rectangle is empty.
void CWnd::GetClientRect(LPRECT lpRect) const {
    if (lpRect == nullptr) return;
    *lpRect = RECT{};
    if (m_state->handle == 0) return;
    const dom::Rect frame = dom::Frame(m_state->handle);
    lpRect->right = frame.width;
    lpRect->bottom = frame.height - dom::CaptionHeight(m_state->handle);
}

void CWnd::GetWindowRect(LPRECT lpRect) const {
    if (lpRect == nullptr) return;
    *lpRect = m_state->handle ? RectOf(dom::Frame(m_state->handle)) : RECT{};
}

// As in Win32, the result tells whether the window was disabled before, not whether the call
// worked. FALSE also stands for no window.
BOOL CWnd::EnableWindow(BOOL bEnable) {
    if (m_state->handle == 0) return FALSE;
    const BOOL wasDisabled = m_state->disabled;
    m_state->disabled = !bEnable;
    dom::SetEnabled(m_state->handle, bEnable);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const {
    return m_state->handle != 0 && !m_state->disabled;
}

// The previous window is read before the activation changes it. Popups are followed as far as they
// go: if A is disabled by B and B by C, activating A brings C to the front.
CWnd* CWnd::SetActiveWindow() {
    CWnd* previous = GetActiveWindow();
    CWnd* target = this;
    // A disabled window passes the activation on to its modal popup.
    while (target && WindowState::Of(*target).disabled && WindowState::Of(*target).modalPopup)
        target = WindowState::Of(*target).modalPopup;
    if (target && WindowState::Of(*target).handle) dom::Activate(WindowState::Of(*target).handle);
    return previous;
}

CWnd* CWnd::GetActiveWindow() {
    return WindowFromHandle(dom::ActiveWindow());
}

void CWnd::SetWindowText(const char* lpszString) {
    if (m_state->handle) dom::SetCaption(m_state->handle, lpszString ? lpszString : "");
}

// An edit control's text is the user's, on the page; a caption is kept as
// it was given, mnemonic marks and all, and shown without them.
int CWnd::GetDlgItemText(int nID, char* lpStr, int nMaxCount) const {
    const int index = m_state->IndexOf(nID);
    if (index < 0) return text::CopyOut({}, lpStr, nMaxCount);
    const WindowCore::Control& control = m_state->controls[static_cast<std::size_t>(index)];
    if (control.kind != ControlKind::Edit) return text::CopyOut(control.text, lpStr, nMaxCount);
    return text::CopyOut(dom::Text(m_state->handle, index), lpStr, nMaxCount);
}

void CWnd::SetDlgItemText(int nID, const char* lpszString) {
    const int index = m_state->IndexOf(nID);
    if (index < 0) return;
    WindowCore::Control& control = m_state->controls[static_cast<std::size_t>(index)];
    const std::string_view text = lpszString ? lpszString : "";
    if (control.kind == ControlKind::Edit) {
        dom::SetText(m_state->handle, index, text);
        return;
    }
    control.text = text;
    dom::SetText(m_state->handle, index, ShownText(control.kind, control.style, text));
}

// Reverting rebuilds the standard menu and returns null, as Win32 does. Otherwise the pointer is
// to the window's own menu, which the caller must not delete; changes show when SC_KEYMENU next
// opens it.
CMenu* CWnd::GetSystemMenu(BOOL bRevert) {
    if (bRevert) {
        m_state->systemMenu.Reset(StandardSystemMenu());
        return nullptr;
    }
    return m_state->handle ? &m_state->systemMenu : nullptr;
}

void ShowIcon(CWnd& wnd, BOOL) {
    // The caption shows the small icon, or the large one where there is none.
    const WindowState& state = WindowState::Of(wnd);
    const HICON shown = state.smallIcon ? state.smallIcon : state.bigIcon;
    if (shown) dom::SetIcon(state.handle, shown->small);
}

// Centres over the given owner, else the window's own, else the screen.
void CWnd::CenterWindow(CWnd* pAlternateOwner) {
    const int handle = m_state->handle;
    if (handle == 0) return;
    CWnd* owner = pAlternateOwner ? pAlternateOwner : m_state->owner;
    const dom::Rect screen = dom::Screen();
    const RECT area = RectOf(screen);
    RECT around = area;
    if (owner && WindowState::Of(*owner).handle) {
        const dom::Rect frame = dom::Frame(WindowState::Of(*owner).handle);
        // An owner whose frame has no width gives nothing to centre on, so the screen area stays.
        if (frame.width > 0) around = RectOf(frame);
    }
    const dom::Rect frame = dom::Frame(handle);
    const RECT placed = CentredFrame(around, frame.width, frame.height, area);
    dom::Place(handle, placed.left, placed.top);
}

// A null caption falls back to the program's name, then to an empty text; an empty caption is kept
// as given.
int CWnd::MessageBox(const char* lpszText, const char* lpszCaption, UINT nType) {
    const CWinApp* app = AfxGetApp();
    const char* caption =
        lpszCaption ? lpszCaption : (app && app->m_pszAppName ? app->m_pszAppName : "");
    return RunMessageBox(this, caption, lpszText ? lpszText : "", nType);
}

}  // namespace ampliq::platform
