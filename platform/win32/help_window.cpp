#include "platform/win32/help_window.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/win32/window_state.h"
#include "platform/window_place.h"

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

// A picture may be covered; what the user reads or works must not.
BOOL CALLBACK KeepInSight(HWND control, ::LPARAM keep) {
    if (!::IsWindowVisible(control)) return TRUE;
    const LONG_PTR style = ::GetWindowLongPtrW(control, GWL_STYLE);
    wchar_t className[16]{};
    ::GetClassNameW(control, className, 16);
    const bool picture = std::wstring_view(className) == L"Static" &&
                         ((style & SS_TYPEMASK) == SS_ICON || (style & SS_TYPEMASK) == SS_BITMAP);
    if (::RECT rect{}; !picture && ::GetWindowRect(control, &rect))
        reinterpret_cast<std::vector<RECT>*>(keep)->push_back(RectOf(rect));
    return TRUE;
}

bool Owns(HWND owner, HWND window) {
    for (HWND up = ::GetWindow(window, GW_OWNER); up != nullptr; up = ::GetWindow(up, GW_OWNER))
        if (up == owner) return true;
    return false;
}

struct OwnedSearch {
    HWND owner;
    std::vector<HWND>* windows;
};

BOOL CALLBACK CollectOwned(HWND window, ::LPARAM search) {
    const auto* s = reinterpret_cast<OwnedSearch*>(search);
    if (window != helpWindow && ::IsWindowVisible(window) && Owns(s->owner, window))
        s->windows->push_back(window);
    return TRUE;
}

// Beside `beside`, the windows over it that it owns (the About box, a
// message box) and the windows that own it, by the placement rule of every
// help window, at the system's DPI, as the window's text is.
::RECT PlaceBeside(HWND beside) {
    std::vector<HWND> windows;
    for (HWND window = beside; window != nullptr; window = ::GetWindow(window, GW_OWNER))
        windows.push_back(window);
    if (beside != nullptr) {
        OwnedSearch search{beside, &windows};
        ::EnumThreadWindows(::GetWindowThreadProcessId(beside, nullptr), &CollectOwned,
                            reinterpret_cast<::LPARAM>(&search));
    }
    std::optional<RECT> owner;
    std::vector<RECT> keep;
    for (HWND window : windows) {
        ::RECT rect{};
        if (!::GetWindowRect(window, &rect)) continue;
        const RECT outer = RectOf(rect);
        owner = owner ? Bounding(*owner, outer) : outer;
        ::EnumChildWindows(window, &KeepInSight, reinterpret_cast<::LPARAM>(&keep));
    }
    // The sizes are the client area's; the frame comes on top.
    ::RECT frame{0, 0, 0, 0};
    ::AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
    const int frameWidth = frame.right - frame.left;
    const int frameHeight = frame.bottom - frame.top;
    const RECT placed = PlacedBeside(owner, ScaledToSystemDpi(kHelpWindowWidth) + frameWidth,
                                     ScaledToSystemDpi(kHelpWindowHeight) + frameHeight,
                                     ScaledToSystemDpi(kHelpWindowMinWidth) + frameWidth,
                                     ScaledToSystemDpi(kHelpWindowMinHeight) + frameHeight,
                                     WorkAreaOf(beside), keep);
    return {placed.left, placed.top, placed.right, placed.bottom};
}

// The text with its tables laid out in columns by spaces, and `offset` moved
// with the text. The rows' cells come separated by tabs, but an edit control
// has one set of tab stops for all its lines, and no set suits tables of
// different widths; spaces measured in the window's font put each table's
// columns where its own widest cells need them, to within half a space. A
// column is never made wider than two thirds of the window: a wider cell
// pushes the rest of its row along instead, so that no row is padded by more
// than a few dozen spaces a cell, however wide the file's cells.
std::wstring AlignTables(HWND edit, std::wstring_view text, std::size_t& offset) {
    const ::HDC dc = ::GetDC(edit);
    const HGDIOBJ previous =
        ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(edit, WM_GETFONT, 0, 0)));
    auto width = [dc](std::wstring_view part) {
        ::SIZE size{};
        ::GetTextExtentPoint32W(dc, part.data(), static_cast<int>(part.size()), &size);
        return static_cast<int>(size.cx);
    };
    const int space = std::max(1, width(L" "));
    const int widest = ScaledToSystemDpi(kHelpWindowWidth * 2 / 3);

    std::vector<std::wstring_view> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(L"\r\n", start);
        lines.push_back(text.substr(start, end == text.npos ? text.npos : end - start));
        if (end == text.npos) break;
        start = end + 2;
    }
    auto cellsOf = [](std::wstring_view line) {
        std::vector<std::wstring_view> cells;
        for (std::size_t start = 0;;) {
            const std::size_t tab = line.find(L'\t', start);
            cells.push_back(line.substr(start, tab == line.npos ? line.npos : tab - start));
            if (tab == line.npos) return cells;
            start = tab + 1;
        }
    };

    std::wstring out;
    std::size_t oldStart = 0;
    bool moved = false;
    for (std::size_t first = 0; first < lines.size();) {
        // A table: the run of lines with tabs from here.
        std::size_t last = first;
        while (last < lines.size() && lines[last].find(L'\t') != std::wstring_view::npos) ++last;
        std::vector<int> starts{0};  // where each column starts
        for (std::size_t i = first; i < last; ++i) {
            const auto cells = cellsOf(lines[i]);
            for (std::size_t c = 0; c + 1 < cells.size(); ++c) {
                if (starts.size() < c + 2) starts.push_back(0);
                starts[c + 1] = std::max(starts[c + 1], std::min(width(cells[c]), widest));
            }
        }
        for (std::size_t c = 1; c < starts.size(); ++c) starts[c] += starts[c - 1] + 3 * space;

        for (std::size_t i = first; i < std::max(last, first + 1); ++i) {
            if (!moved && offset < oldStart + lines[i].size() + 2) {
                offset = out.size() + std::min(offset - oldStart, i < last ? 0 : lines[i].size());
                moved = true;
            }
            if (i < last) {
                const auto cells = cellsOf(lines[i]);
                int x = 0;
                for (std::size_t c = 0; c < cells.size(); ++c) {
                    if (c > 0) {
                        const int spaces = (std::max(space, starts[c] - x) + space / 2) / space;
                        out.append(static_cast<std::size_t>(spaces), L' ');
                        x += spaces * space;
                    }
                    out += cells[c];
                    x += width(cells[c]);
                }
            } else {
                out += lines[i];
            }
            oldStart += lines[i].size() + 2;
            if (i + 1 < lines.size()) out += L"\r\n";
        }
        first = std::max(last, first + 1);
    }
    ::SelectObject(dc, previous);
    ::ReleaseDC(edit, dc);
    if (!moved) offset = out.size();
    return out;
}

}  // namespace

BOOL ShowHelpWindow(const std::wstring& title, const std::wstring& text, std::size_t offset,
                    HWND beside) {
    if (helpWindow == nullptr) {
        if (!RegisterHelpClass()) return FALSE;
        const ::RECT place = PlaceBeside(beside);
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
    std::size_t topic = offset;
    ::SetWindowTextW(edit, AlignTables(edit, text, topic).c_str());
    ::ShowWindow(helpWindow, ::IsIconic(helpWindow) ? SW_RESTORE : SW_SHOW);
    // The topic's line at the top of the window, the caret on it.
    const auto position = static_cast<WPARAM>(topic);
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
