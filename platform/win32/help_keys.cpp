// The help window's keys and focus: Tab's round through the text's links
// and the buttons, the buttons' mnemonics, and the keys the window takes
// wherever its focus is.
#include <cwchar>

#include "platform/win32/help_window_parts.h"

// After windows.h, which it needs.
#include <richedit.h>
#include <windowsx.h>

namespace ampliq::platform::help_window {
namespace {

void SelectLink(const HelpRtfLink& link) {
    const HWND text = Child(kTextId);
    CHARRANGE range{static_cast<::LONG>(link.start), static_cast<::LONG>(link.end)};
    ::SendMessageW(text, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    ::SendMessageW(text, EM_SCROLLCARET, 0, 0);
}

}  // namespace

bool Reachable(int id) {
    const HWND child = Child(id);
    return child != nullptr && ::IsWindowVisible(child) && ::IsWindowEnabled(child);
}

// Tab (Shift+Tab) from the control `from`: the next (previous) control of
// the round that can take the focus; into the text at its first (last) link.
void FocusNext(int from, bool backward) {
    constexpr int count = static_cast<int>(std::size(kTabOrder));
    const int at = static_cast<int>(std::find(std::begin(kTabOrder), std::end(kTabOrder), from) -
                                    std::begin(kTabOrder));
    for (int step = 1; step <= count; ++step) {
        const int id = kTabOrder[(at + (backward ? count - step : step)) % count];
        if (!Reachable(id)) continue;
        ::SetFocus(Child(id));
        if (id == kFindBoxId) ::SendMessageW(Child(id), EM_SETSEL, 0, -1);
        const auto& links = help.rtf.links;
        if (id == kTextId && !links.empty()) SelectLink(backward ? links.back() : links.front());
        return;
    }
}

namespace {

// Selects the next (previous) link after (before) the selection; past the
// last (first) one, Tab goes on to the window's buttons.
void NextLink(bool backward) {
    const auto& links = help.rtf.links;
    CHARRANGE selection{};
    const HWND text = Child(kTextId);
    ::SendMessageW(text, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    const auto from = static_cast<std::size_t>(selection.cpMin);
    const HelpRtfLink* chosen = nullptr;
    if (backward) {
        for (auto it = links.rbegin(); it != links.rend(); ++it) {
            if (it->start < from) {
                chosen = &*it;
                break;
            }
        }
    } else {
        for (const HelpRtfLink& link : links) {
            if (link.start > from) {
                chosen = &link;
                break;
            }
        }
    }
    if (chosen == nullptr) return FocusNext(kTextId, backward);
    SelectLink(*chosen);
}

}  // namespace

bool Down(int key) {
    return (::GetKeyState(key) & 0x8000) != 0;
}

// Alt and a button's underlined letter presses the button, as in a dialog.
bool Mnemonic(::WPARAM key) {
    const auto upper = [](::WPARAM c) { return c >= L'a' && c <= L'z' ? c - L'a' + L'A' : c; };
    for (const Button& button : kButtons) {
        const wchar_t* mark = std::wcschr(button.text, L'&');
        if (mark == nullptr || upper(static_cast<::WPARAM>(mark[1])) != upper(key)) continue;
        if (Reachable(button.id)) ::SendMessageW(Child(button.id), BM_CLICK, 0, 0);
        return true;
    }
    return false;
}

bool WindowKey(UINT message, ::WPARAM key) {
    const bool control = Down(VK_CONTROL);
    const bool shift = Down(VK_SHIFT);
    if (message == WM_SYSCHAR) return Mnemonic(key);
    if (message == WM_SYSKEYDOWN) {
        if (key == VK_HOME) return Command(kContentsId), true;
        if (key == VK_LEFT) return Command(kBackId), true;
        if (key == VK_RIGHT) return Command(kForwardId), true;
        return false;
    }
    if (message != WM_KEYDOWN) return false;
    if (control && key == 'F') return OpenFind(), true;
    if (control && key == 'P') return Print(), true;
    if (key == VK_F3) return FindNext(shift), true;
    return false;
}

namespace {

// The link under the pointer, at `lParam` of a mouse message.
const HelpRtfLink* LinkAt(HWND text, ::LPARAM lParam) {
    const auto at = PositionAt(text, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    return at ? HelpRtfLinkAt(help.rtf, *at) : nullptr;
}

}  // namespace

// Escape closes the help window from its text, as it does a dialog; Enter
// follows the link at the caret, Tab goes from link to link. Links are
// followed by the window rather than marked as links in the control: marking
// each costs milliseconds in some versions of it, and a file may hold
// thousands.
::LRESULT CALLBACK TextProc(HWND hwnd, UINT message, ::WPARAM wParam, ::LPARAM lParam) {
    if (WindowKey(message, wParam)) return 0;
    if (message == WM_SETCURSOR && LOWORD(lParam) == HTCLIENT) {
        ::POINT point{};
        ::GetCursorPos(&point);
        ::ScreenToClient(hwnd, &point);
        if (LinkAt(hwnd, MAKELPARAM(point.x, point.y)) != nullptr) {
            ::SetCursor(::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_HAND)));
            return TRUE;
        }
    }
    if (message == WM_LBUTTONUP) {
        const ::LRESULT result = ::CallWindowProcW(help.textProc, hwnd, message, wParam, lParam);
        CHARRANGE selection{};
        ::SendMessageW(hwnd, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
        // A drag selects text rather than follow a link.
        if (selection.cpMin == selection.cpMax) {
            if (const HelpRtfLink* link = LinkAt(hwnd, lParam)) FollowLink(link->start);
        }
        return result;
    }
    if (message == WM_KEYDOWN && wParam == VK_ESCAPE) {
        ::PostMessageW(::GetParent(hwnd), WM_CLOSE, 0, 0);
        return 0;
    }
    if (message == WM_KEYDOWN && wParam == VK_RETURN) {
        CHARRANGE selection{};
        ::SendMessageW(hwnd, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
        FollowLink(static_cast<std::size_t>(selection.cpMin));
        return 0;
    }
    if (message == WM_KEYDOWN && wParam == VK_TAB) {
        NextLink(Down(VK_SHIFT));
        return 0;
    }
    if (message == WM_CHAR && (wParam == L'\r' || wParam == L'\t' || wParam == 0x1b)) return 0;
    if (message == WM_GETDLGCODE) {
        return ::CallWindowProcW(help.textProc, hwnd, message, wParam, lParam) | DLGC_WANTALLKEYS;
    }
    return ::CallWindowProcW(help.textProc, hwnd, message, wParam, lParam);
}

// The buttons take Tab, Enter and Escape as a dialog's do (Space they take
// themselves): the window is no dialog, so no dialog manager gives them.
::LRESULT CALLBACK ButtonProc(HWND hwnd, UINT message, ::WPARAM wParam, ::LPARAM lParam) {
    if (WindowKey(message, wParam)) return 0;
    const int id = ::GetDlgCtrlID(hwnd);
    if (message == WM_KEYDOWN && wParam == VK_TAB) {
        FocusNext(id, Down(VK_SHIFT));
        return 0;
    }
    if (message == WM_KEYDOWN && wParam == VK_RETURN) {
        ::SendMessageW(hwnd, BM_CLICK, 0, 0);
        return 0;
    }
    if (message == WM_KEYDOWN && wParam == VK_ESCAPE) {
        if (id == kPreviousId || id == kNextId) {
            CloseFind();
        } else {
            ::PostMessageW(::GetParent(hwnd), WM_CLOSE, 0, 0);
        }
        return 0;
    }
    if (message == WM_CHAR && (wParam == L'\r' || wParam == L'\t' || wParam == 0x1b)) return 0;
    return ::CallWindowProcW(help.buttonProc, hwnd, message, wParam, lParam);
}

}  // namespace ampliq::platform::help_window
