#include "platform/win32/help_window.h"

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <optional>
#include <string>

// After windows.h, which it needs.
#include <commdlg.h>
#include <richedit.h>
#include <windowsx.h>

#include "platform/help/history.h"
#include "platform/win32/help_place.h"
#include "platform/win32/help_print.h"
#include "platform/win32/help_rich_text.h"
#include "platform/win32/window_state.h"

namespace ampliq::platform {
namespace {

constexpr wchar_t kClassName[] = L"AmpliqHelp";

enum : int {
    kTextId = 1,
    kContentsId,
    kBackId,
    kForwardId,
    kFindId,
    kPrintId,
    kFindLabelId,
    kFindBoxId,
    kPreviousId,
    kNextId,
    kFindStatusId,
};

struct Button {
    int id;
    const wchar_t* text;
    bool onBar;  // else on the find bar
};
constexpr Button kButtons[] = {
    {kContentsId, L"&Contents", true}, {kBackId, L"&Back", true},
    {kForwardId, L"F&orward", true},   {kFindId, L"&Find", true},
    {kPrintId, L"&Print", true},       {kPreviousId, L"Pre&vious", false},
    {kNextId, L"&Next", false}};
constexpr int kBarButtonCount = static_cast<int>(std::count_if(
    std::begin(kButtons), std::end(kButtons), [](const Button& button) { return button.onBar; }));

// Tab's round after the text's links, those hidden or disabled left out.
constexpr int kTabOrder[] = {kTextId,  kContentsId, kBackId,     kForwardId, kFindId,
                             kPrintId, kFindBoxId,  kPreviousId, kNextId};

// Where the reader was: the exact scroll offset while the text keeps its
// width, else the character at the top of the view.
struct Place {
    ::POINT scroll;
    std::size_t position;
    int width;
};

struct Help {
    HWND window = nullptr;
    HFONT font = nullptr;
    WNDPROC textProc = nullptr;
    WNDPROC findProc = nullptr;
    WNDPROC buttonProc = nullptr;
    HelpRtf rtf;
    bool shown = false;  // whether rtf is in the control
    HelpHistory<Place> history;
    bool findBar = false;
};
Help help;

HWND Child(int id) {
    return help.window ? ::GetDlgItem(help.window, id) : nullptr;
}

int Scaled(int pixels) {
    return ScaledToSystemDpi(pixels);
}

// The bar's measures, in pixels at 96 DPI.
constexpr int kGap = 4;
constexpr int kButtonHeight = 24;
constexpr int kButtonWidth = 72;
constexpr int kFindLabelWidth = 36;
constexpr int kFindStatusWidth = 80;
constexpr int kFindBoxWidth = 60;  // at least

// The smallest client area that shows every button whole and a few lines
// of text under the bar and above the find bar.
::SIZE MinimumClient() {
    constexpr int bar = kBarButtonCount * (kButtonWidth + kGap) + kGap;
    constexpr int findBar =
        kFindLabelWidth + kFindBoxWidth + 2 * kButtonWidth + kFindStatusWidth + 6 * kGap;
    constexpr int rows = 2 * (kButtonHeight + 2 * kGap);
    return {Scaled(std::max(bar, findBar)), Scaled(rows + 80)};
}

// The smallest window, frame and caption included.
::POINT MinimumSize() {
    const ::SIZE client = MinimumClient();
    ::RECT frame{0, 0, client.cx, client.cy};
    ::AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

void Layout() {
    ::RECT rect{};
    ::GetClientRect(help.window, &rect);
    const int right = static_cast<int>(rect.right);
    const int bottom = static_cast<int>(rect.bottom);
    const int gap = Scaled(kGap);
    const int height = Scaled(kButtonHeight);
    const int width = Scaled(kButtonWidth);
    int x = gap;
    for (const Button& button : kButtons) {
        if (!button.onBar) continue;
        ::MoveWindow(Child(button.id), x, gap, width, height, TRUE);
        x += width + gap;
    }
    const int top = height + 2 * gap;
    const int findHeight = help.findBar ? height + 2 * gap : 0;
    ::MoveWindow(Child(kTextId), 0, top, right, std::max(0, bottom - top - findHeight), TRUE);
    LeaveRoomAtEnd(Child(kTextId));
    if (!help.findBar) return;
    const int y = bottom - height - gap;
    const int label = Scaled(kFindLabelWidth);
    const int status = Scaled(kFindStatusWidth);
    const int box = std::max(Scaled(kFindBoxWidth), right - label - 2 * width - status - 6 * gap);
    x = gap;
    ::MoveWindow(Child(kFindLabelId), x, y + Scaled(4), label, height - Scaled(4), TRUE);
    x += label + gap;
    ::MoveWindow(Child(kFindBoxId), x, y, box, height, TRUE);
    x += box + gap;
    ::MoveWindow(Child(kPreviousId), x, y, width, height, TRUE);
    x += width + gap;
    ::MoveWindow(Child(kNextId), x, y, width, height, TRUE);
    x += width + gap;
    ::MoveWindow(Child(kFindStatusId), x, y + Scaled(4), status, height - Scaled(4), TRUE);
}

Place Here() {
    const HWND text = Child(kTextId);
    Place place{{0, 0}, TopPosition(text), 0};
    ::SendMessageW(text, EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&place.scroll));
    ::RECT client{};
    ::GetClientRect(text, &client);
    place.width = client.right;
    return place;
}

void GoTo(const Place& place) {
    const HWND text = Child(kTextId);
    if (place.width == Here().width) {
        ::POINT scroll = place.scroll;
        ::SendMessageW(text, EM_SETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scroll));
    } else {
        ScrollToPosition(text, place.position);
    }
}

void UpdateButtons() {
    ::EnableWindow(Child(kBackId), help.history.CanGoBack());
    ::EnableWindow(Child(kForwardId), help.history.CanGoForward());
}

// Goes to `position` as a step that Back can undo.
void ShowPosition(std::size_t position) {
    const Place before = Here();
    ScrollToPosition(Child(kTextId), position);
    help.history.Went(before, Here().scroll.y != before.scroll.y);
    UpdateButtons();
}

void Travel(bool back) {
    const auto place = back ? help.history.Back(Here()) : help.history.Forward(Here());
    if (place) GoTo(*place);
    UpdateButtons();
}

void FollowLink(std::size_t position) {
    const HelpRtfLink* link = HelpRtfLinkAt(help.rtf, position);
    if (link == nullptr) return;
    if (const auto target = HelpRtfAnchorPosition(help.rtf, link->target)) ShowPosition(*target);
}

void SelectLink(const HelpRtfLink& link) {
    const HWND text = Child(kTextId);
    CHARRANGE range{static_cast<::LONG>(link.start), static_cast<::LONG>(link.end)};
    ::SendMessageW(text, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    ::SendMessageW(text, EM_SCROLLCARET, 0, 0);
}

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

// Moves the match of the find bar's text after (or before) the selection
// into view and selects it; says "Not found" when there is none. `refine`:
// from the start of the selection, as typing in the find bar does.
void FindNext(bool backward, bool refine = false) {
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

std::pair<std::size_t, std::size_t> TopicInView() {
    return HelpRtfTopicRange(help.rtf, TopPosition(Child(kTextId)));
}

void Print() {
    const auto [start, end] = TopicInView();
    std::wstring title(static_cast<std::size_t>(::GetWindowTextLengthW(help.window)) + 1, L'\0');
    title.resize(static_cast<std::size_t>(
        ::GetWindowTextW(help.window, title.data(), static_cast<int>(title.size()))));
    PrintHelpText(help.window, Child(kTextId), start, end, title.c_str());
}

void Command(int id) {
    switch (id) {
        case kContentsId:
            return ShowPosition(0);
        case kBackId:
            return Travel(true);
        case kForwardId:
            return Travel(false);
        case kFindId:
            return OpenFind();
        case kPrintId:
            return Print();
        case kPreviousId:
            return FindNext(true);
        case kNextId:
            return FindNext(false);
        default:
            return;
    }
}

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

// The window's keys, wherever in it the focus is; true when `key` is one.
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

// The link under the pointer, at `lParam` of a mouse message.
const HelpRtfLink* LinkAt(HWND text, ::LPARAM lParam) {
    const auto at = PositionAt(text, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    return at ? HelpRtfLinkAt(help.rtf, *at) : nullptr;
}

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

::LRESULT CALLBACK HelpProc(HWND hwnd, UINT message, ::WPARAM wParam, ::LPARAM lParam) {
    switch (message) {
        case WM_SIZE:
            if (Child(kTextId)) Layout();
            return 0;
        case WM_GETMINMAXINFO:
            reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = MinimumSize();
            return 0;
        case WM_WINDOWPOSCHANGING: {
            // Whoever sizes it, the system's sizing border or a call.
            auto* place = reinterpret_cast<WINDOWPOS*>(lParam);
            if (!(place->flags & SWP_NOSIZE) && !::IsIconic(hwnd)) {
                const ::POINT least = MinimumSize();
                place->cx = std::max(place->cx, static_cast<int>(least.x));
                place->cy = std::max(place->cy, static_cast<int>(least.y));
            }
            return ::DefWindowProcW(hwnd, message, wParam, lParam);
        }
        case WM_SYSCHAR:
            if (Mnemonic(wParam)) return 0;
            return ::DefWindowProcW(hwnd, message, wParam, lParam);
        case WM_SETFOCUS:
            if (HWND text = Child(kTextId)) ::SetFocus(text);
            return 0;
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            if (id == kFindBoxId) {
                // Typing refines the match in place.
                if (HIWORD(wParam) == EN_CHANGE) FindNext(false, true);
                return 0;
            }
            if (HIWORD(wParam) != BN_CLICKED) return 0;
            // The buttons leave the keys to the text, or to the find bar.
            if (id != kFindId)
                ::SetFocus(Child(id == kPreviousId || id == kNextId ? kFindBoxId : kTextId));
            Command(id);
            return 0;
        }
        case WM_DESTROY:
            if (help.window == hwnd) {
                help.window = nullptr;
                help.shown = false;
                help.findBar = false;
                help.rtf = {};
                help.history.Clear();
            }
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
        wc.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
        wc.lpszClassName = kClassName;
        return ::RegisterClassExW(&wc) != 0;
    }();
    return registered;
}

HWND NewChild(const wchar_t* className, const wchar_t* text, ::DWORD style, int id,
              ::DWORD exStyle = 0) {
    const HWND child = ::CreateWindowExW(
        exStyle, className, text, WS_CHILD | style, 0, 0, 0, 0, help.window,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ModuleInstance(), nullptr);
    if (child && help.font)
        ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(help.font), FALSE);
    return child;
}

bool MakeWindow(const std::wstring& title, HWND beside) {
    if (!RegisterHelpClass()) return false;
    const ::RECT place = PlaceHelpBeside(beside, nullptr);
    help.window = ::CreateWindowExW(0, kClassName, title.c_str(), WS_OVERLAPPEDWINDOW, place.left,
                                    place.top, place.right - place.left, place.bottom - place.top,
                                    nullptr, nullptr, ModuleInstance(), nullptr);
    if (help.window == nullptr) return false;
    // First, as the window's first child.
    const HWND text = CreateHelpText(help.window, kTextId);
    if (text == nullptr) {
        ::DestroyWindow(help.window);
        return false;
    }
    if (help.font == nullptr) {
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
            help.font = ::CreateFontIndirectW(&metrics.lfMessageFont);
    }
    for (const Button& button : kButtons) {
        NewChild(L"BUTTON", button.text,
                 (button.onBar ? WS_VISIBLE : 0) | WS_TABSTOP | BS_PUSHBUTTON, button.id);
    }
    NewChild(L"STATIC", L"Find:", SS_RIGHT, kFindLabelId);
    NewChild(L"EDIT", nullptr, WS_TABSTOP | ES_AUTOHSCROLL, kFindBoxId, WS_EX_CLIENTEDGE);
    NewChild(L"STATIC", nullptr, SS_LEFT, kFindStatusId);
    const auto subclass = [](HWND child, WNDPROC proc) {
        return reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc)));
    };
    help.textProc = subclass(text, &TextProc);
    help.findProc = subclass(Child(kFindBoxId), &FindBoxProc);
    // All of one class, so of one original procedure.
    for (const Button& button : kButtons) help.buttonProc = subclass(Child(button.id), &ButtonProc);
    Layout();
    if (beside) {
        const ::LRESULT icon = ::SendMessageW(beside, WM_GETICON, ICON_BIG, 0);
        const ::LRESULT smallIcon = ::SendMessageW(beside, WM_GETICON, ICON_SMALL, 0);
        ::SendMessageW(help.window, WM_SETICON, ICON_BIG, icon);
        ::SendMessageW(help.window, WM_SETICON, ICON_SMALL, smallIcon);
    }
    return true;
}

}  // namespace

BOOL ShowHelpWindow(const std::wstring& title, const HelpModel& model, std::u16string_view topic,
                    HWND beside) {
    if (help.window == nullptr && !MakeWindow(title, beside)) return FALSE;
    const HWND text = Child(kTextId);
    HelpRtf rtf = HelpRtfFor(text, model);
    if (!help.shown || rtf.rtf != help.rtf.rtf) {
        ShowHelpRtf(text, rtf);
        LeaveRoomAtEnd(text);
        help.rtf = std::move(rtf);
        help.shown = true;
        help.history.Clear();
    }
    ::SetWindowTextW(help.window, title.c_str());
    ::ShowWindow(help.window, ::IsIconic(help.window) ? SW_RESTORE : SW_SHOW);
    ShowPosition(topic.empty() ? 0 : HelpRtfAnchorPosition(help.rtf, topic).value_or(0));
    ::SetForegroundWindow(help.window);
    ::SetFocus(text);
    return TRUE;
}

HWND HelpWindowHandle() {
    return help.window;
}

HWND HelpTextHandle() {
    return Child(kTextId);
}

HWND HelpFindBoxHandle() {
    return Child(kFindBoxId);
}

HWND HelpFindStatusHandle() {
    return Child(kFindStatusId);
}

std::pair<std::size_t, std::size_t> HelpTopicInView() {
    return help.window ? TopicInView() : std::pair<std::size_t, std::size_t>{0, 0};
}

void CloseHelpWindow() {
    if (help.window) ::DestroyWindow(help.window);
    help.window = nullptr;
}

}  // namespace ampliq::platform
