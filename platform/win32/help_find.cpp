// The help window's find bar: the text found forward and backward from
// the selection or the place in view, as typed and with Enter and F3.
#include <optional>
#include <string>

#include "platform/win32/help_window_parts.h"

// After windows.h, which it needs.
#include <commdlg.h>
#include <richedit.h>

namespace ampliq::platform::help_window {
namespace {

std::optional<CHARRANGE> Find(HWND text, const std::wstring& what, ::LONG from) {
    FINDTEXTEXW find{};
    find.chrg = {from, -1};
    find.lpstrText = what.c_str();
    if (::SendMessageW(text, EM_FINDTEXTEXW, FR_DOWN, reinterpret_cast<LPARAM>(&find)) < 0)
        return std::nullopt;
    return find.chrgText;
}

// The last match that starts before `before`. Searched forward: that is
// what every version of the control does alike.
std::optional<CHARRANGE> FindBefore(HWND text, const std::wstring& what, ::LONG before) {
    std::optional<CHARRANGE> last;
    for (auto found = Find(text, what, 0); found && found->cpMin < before;
         found = Find(text, what, found->cpMin + 1)) {
        last = found;
    }
    return last;
}

}  // namespace

void ShowFindBar(bool shown) {
    help.findBar = shown;
    for (int id : {kFindLabelId, kFindBoxId, kPreviousId, kNextId, kFindStatusId})
        ::ShowWindow(Child(id), shown ? SW_SHOW : SW_HIDE);
    Layout();
}

void OpenFind() {
    ShowFindBar(true);
    const HWND box = Child(kFindBoxId);
    ::SetFocus(box);
    ::SendMessageW(box, EM_SETSEL, 0, -1);
}

void CloseFind() {
    ShowFindBar(false);
    ::SetWindowTextW(Child(kFindStatusId), L"");
    ::SetFocus(Child(kTextId));
}

void FindNext(bool backward, bool refine) {
    const HWND box = Child(kFindBoxId);
    std::wstring what(static_cast<std::size_t>(::GetWindowTextLengthW(box)) + 1, L'\0');
    what.resize(static_cast<std::size_t>(
        ::GetWindowTextW(box, what.data(), static_cast<int>(what.size()))));
    if (what.empty()) {
        ::SetWindowTextW(Child(kFindStatusId), L"");
        if (!help.findBar) OpenFind();
        return;
    }
    if (!help.findBar) ShowFindBar(true);
    const HWND text = Child(kTextId);
    CHARRANGE selection{};
    ::SendMessageW(text, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    // From the selection or the place in view, whichever the reader looks at.
    ::POINTL at{};
    ::SendMessageW(text, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&at), selection.cpMin);
    ::RECT client{};
    ::GetClientRect(text, &client);
    ::LONG from = refine || backward ? selection.cpMin : selection.cpMax;
    if (at.y < 0 || at.y >= client.bottom) from = static_cast<::LONG>(TopPosition(text));
    std::optional<CHARRANGE> found;
    if (backward) {
        found = FindBefore(text, what, from);
        if (!found) found = FindBefore(text, what, static_cast<::LONG>(help.rtf.length) + 1);
    } else {
        found = Find(text, what, from);
        if (!found) found = Find(text, what, 0);
    }
    ::SetWindowTextW(Child(kFindStatusId), found ? L"" : L"Not found");
    if (!found) {
        // The last match is no match of this text: it is not left marked.
        CHARRANGE caret{selection.cpMin, selection.cpMin};
        ::SendMessageW(text, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&caret));
        return;
    }
    ::SendMessageW(text, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&*found));
    ::SendMessageW(text, EM_SCROLLCARET, 0, 0);
}

// Enter finds the next match, Shift+Enter the previous; Escape leaves the
// find bar.
::LRESULT CALLBACK FindBoxProc(HWND hwnd, UINT message, ::WPARAM wParam, ::LPARAM lParam) {
    if (WindowKey(message, wParam)) return 0;
    if (message == WM_KEYDOWN && wParam == VK_RETURN) {
        FindNext(Down(VK_SHIFT));
        return 0;
    }
    if (message == WM_KEYDOWN && wParam == VK_ESCAPE) {
        CloseFind();
        return 0;
    }
    if (message == WM_KEYDOWN && wParam == VK_TAB) {
        FocusNext(kFindBoxId, Down(VK_SHIFT));
        return 0;
    }
    if (message == WM_CHAR && (wParam == L'\r' || wParam == L'\t' || wParam == 0x1b)) return 0;
    return ::CallWindowProcW(help.findProc, hwnd, message, wParam, lParam);
}

}  // namespace ampliq::platform::help_window
