/*
 * Runs the one help window, whose whole state is in `help`. ShowHelpWindow creates it on first
 * use, loads the model as RTF when the text has changed, and goes to the topic asked for. HelpProc
 * turns messages into Layout and Command calls. Jumps go through ShowPosition, which records the
 * place left in the history, while Travel moves along that history and records no new step. The
 * RTF in `help` has to match what the control shows, since links, anchors and topics are looked up
 * in it by character position. WM_DESTROY resets this state, so the window can be made again.
 */
#include "platform/win32/help_window.h"

#include <algorithm>
#include <optional>
#include <string>

// After windows.h, which it needs.
#include <richedit.h>

#include "platform/help/history.h"
#include "platform/win32/help_place.h"
#include "platform/win32/help_print.h"
#include "platform/win32/help_rich_text.h"
#include "platform/win32/help_window_parts.h"
#include "platform/win32/window_state.h"

namespace ampliq::platform {
namespace help_window {

// The font outlives the window: WM_DESTROY leaves it alone, and the next MakeWindow uses it again.
Help help;

// Null while there is no window or the child has not been made yet, which HelpProc relies on for
// messages that arrive during creation.
HWND Child(int id) {
    return help.window ? ::GetDlgItem(help.window, id) : nullptr;
}

namespace {

constexpr wchar_t kClassName[] = L"AmpliqHelp";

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
    // Five controls in a row need six gaps, counting both ends: 36 + 60 + 144 + 80 + 24 = 344
    // pixels at 96 DPI.
    constexpr int findBar =
        kFindLabelWidth + kFindBoxWidth + 2 * kButtonWidth + kFindStatusWidth + 6 * kGap;
    // Room for both bars even while the find bar is closed, so opening it still leaves some text:
    // 2 * (24 + 8) = 64, plus 80 for the text, makes 144.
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

}  // namespace

// Places the children from the present client area, with the button bar on top, the find bar (if
// open) at the bottom and the text between. It must run again whenever the size or `help.findBar`
// changes.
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
        // Buttons that are not on the bar take up no room here; Previous and Next are placed with
        // the find bar below.
        if (!button.onBar) continue;
        ::MoveWindow(Child(button.id), x, gap, width, height, TRUE);
        x += width + gap;
    }
    const int top = height + 2 * gap;
    const int findHeight = help.findBar ? height + 2 * gap : 0;
    ::MoveWindow(Child(kTextId), 0, top, right, std::max(0, bottom - top - findHeight), TRUE);
    // The blank space after the last topic depends on the view's height, which the move may just
    // have changed.
    LeaveRoomAtEnd(Child(kTextId));
    if (!help.findBar) return;
    const int y = bottom - height - gap;
    const int label = Scaled(kFindLabelWidth);
    const int status = Scaled(kFindStatusWidth);
    // The box takes what the other controls leave: at 96 DPI and 600 pixels wide, 600 - 36 - 144 -
    // 80 - 24 = 316. Below its minimum it stays at 60.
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

namespace {

// Records the view both ways: the pixel offset is exact but holds only for this wrapping width,
// while the character position survives a resize.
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
    // At the same width the lines wrap as before, so the saved offset brings back the exact view.
    // At another width that offset would land on other text, so the line holding the saved
    // character goes to the top instead.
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
    // Has to be read before the scroll, or Back would have nowhere different to return to.
    const Place before = Here();
    ScrollToPosition(Child(kTextId), position);
    // The flag tells the history whether the view really moved; a jump to what is already at the
    // top leaves the offset unchanged.
    help.history.Went(before, Here().scroll.y != before.scroll.y);
    UpdateButtons();
}

void Travel(bool back) {
    // The history may have no place to give; then the view stays put and only the buttons are
    // refreshed.
    const auto place = back ? help.history.Back(Here()) : help.history.Forward(Here());
    if (place) GoTo(*place);
    UpdateButtons();
}

}  // namespace

// A position outside any link, or a link whose target has no anchor in the text, does nothing and
// leaves the history untouched.
void FollowLink(std::size_t position) {
    const HelpRtfLink* link = HelpRtfLinkAt(help.rtf, position);
    if (link == nullptr) return;
    if (const auto target = HelpRtfAnchorPosition(help.rtf, link->target)) ShowPosition(*target);
}

namespace {

// The topic is the one holding the first visible character, wherever the caret is.
std::pair<std::size_t, std::size_t> TopicInView() {
    return HelpRtfTopicRange(help.rtf, TopPosition(Child(kTextId)));
}

}  // namespace

void Print() {
    const auto [start, end] = TopicInView();
    // One character more than the length, as GetWindowTextW also writes the terminating null. The
    // resize then cuts to the count really copied: a title of 4 gets a buffer of 5 and ends as 4.
    std::wstring title(static_cast<std::size_t>(::GetWindowTextLengthW(help.window)) + 1, L'\0');
    title.resize(static_cast<std::size_t>(
        ::GetWindowTextW(help.window, title.data(), static_cast<int>(title.size()))));
    PrintHelpText(help.window, Child(kTextId), start, end, title.c_str());
}

void Command(int id) {
    switch (id) {
        case kContentsId:
            // Through ShowPosition like any other jump, so Back returns from the contents.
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

namespace {

::LRESULT CALLBACK HelpProc(HWND hwnd, UINT message, ::WPARAM wParam, ::LPARAM lParam) {
    switch (message) {
        case WM_SIZE:
            // Sizes sent while the window is being created find no text control and are skipped;
            // MakeWindow lays everything out itself once the children exist.
            if (Child(kTextId)) Layout();
            return 0;
        case WM_GETMINMAXINFO:
            reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = MinimumSize();
            return 0;
        case WM_WINDOWPOSCHANGING: {
            // Whoever sizes it, the system's sizing border or a call.
            auto* place = reinterpret_cast<WINDOWPOS*>(lParam);
            // With SWP_NOSIZE the sizes in the structure are not used, and a minimized window has
            // to be free to be smaller than the minimum.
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
            // The frame itself has no use for the keys, so focus given to it, as on activation,
            // passes on to the text.
            if (HWND text = Child(kTextId)) ::SetFocus(text);
            return 0;
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            // The find box's notifications end here, so its other codes are never taken for button
            // clicks.
            if (id == kFindBoxId) {
                // Typing refines the match in place.
                if (HIWORD(wParam) == EN_CHANGE) FindNext(false, true);
                return 0;
            }
            if (HIWORD(wParam) != BN_CLICKED) return 0;
            // The buttons leave the keys to the text, or to the find bar.
            if (id != kFindId)
                ::SetFocus(Child(id == kPreviousId || id == kNextId ? kFindBoxId : kTextId));
            // After the focus change, so that any focus the command sets itself is the one that
            // lasts.
            Command(id);
            return 0;
        }
        case WM_DESTROY:
            // Child returns null from here on, so late messages from the children being torn down
            // find no controls to act on.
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
    // Runs once per process, and the result is kept: after a failure no later call tries again.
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

// Children start with no size and get their place from Layout. Without WS_VISIBLE in `style` they
// also start hidden, as the find bar's controls do.
HWND NewChild(const wchar_t* className, const wchar_t* text, ::DWORD style, int id,
              ::DWORD exStyle = 0) {
    const HWND child = ::CreateWindowExW(
        exStyle, className, text, WS_CHILD | style, 0, 0, 0, 0, help.window,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ModuleInstance(), nullptr);
    if (child && help.font)
        ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(help.font), FALSE);
    return child;
}

// Builds the window hidden; ShowHelpWindow shows it once the text is in. Returns false with
// `help.window` null when the class, the window or the text control cannot be made.
bool MakeWindow(const std::wstring& title, HWND beside) {
    if (!RegisterHelpClass()) return false;
    // No help window exists yet to be left out of the search.
    const ::RECT place = PlaceHelpBeside(beside, nullptr);
    help.window = ::CreateWindowExW(0, kClassName, title.c_str(), WS_OVERLAPPEDWINDOW, place.left,
                                    place.top, place.right - place.left, place.bottom - place.top,
                                    nullptr, nullptr, ModuleInstance(), nullptr);
    if (help.window == nullptr) return false;
    // First, as the window's first child.
    const HWND text = CreateHelpText(help.window, kTextId);
    // Destroying the window sends WM_DESTROY, which clears `help.window`, so the next request
    // starts afresh.
    if (text == nullptr) {
        ::DestroyWindow(help.window);
        return false;
    }
    // Before the other children, as NewChild hands them this font. If it cannot be had, they keep
    // their default one.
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
    // SetWindowLongPtrW returns the procedure it replaces, which is kept in `help` because the
    // control's own behaviour lives there.
    const auto subclass = [](HWND child, WNDPROC proc) {
        return reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc)));
    };
    help.textProc = subclass(text, &TextProc);
    help.findProc = subclass(Child(kFindBoxId), &FindBoxProc);
    // All of one class, so of one original procedure.
    for (const Button& button : kButtons) help.buttonProc = subclass(Child(button.id), &ButtonProc);
    // Needed here because the sizes sent during creation came before the children.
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
}  // namespace help_window

using namespace help_window;

BOOL ShowHelpWindow(const std::wstring& title, const HelpModel& model, std::u16string_view topic,
                    HWND beside) {
    // `beside` matters only when the window is made; one already open keeps its place and icons.
    if (help.window == nullptr && !MakeWindow(title, beside)) return FALSE;
    const HWND text = Child(kTextId);
    HelpRtf rtf = HelpRtfFor(text, model);
    // The same text is not loaded again, so asking for another topic keeps the history and Back
    // returns to the earlier one. New text clears it, since the old positions no longer fit.
    if (!help.shown || rtf.rtf != help.rtf.rtf) {
        ShowHelpRtf(text, rtf);
        LeaveRoomAtEnd(text);
        help.rtf = std::move(rtf);
        help.shown = true;
        help.history.Clear();
    }
    ::SetWindowTextW(help.window, title.c_str());
    ::ShowWindow(help.window, ::IsIconic(help.window) ? SW_RESTORE : SW_SHOW);
    // Only after the window is shown or restored, because scrolling is measured against the view's
    // real size. An empty or unknown topic goes to the start.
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
    // Without a window the range is empty, where TopicInView would query a null control.
    return help.window ? TopicInView() : std::pair<std::size_t, std::size_t>{0, 0};
}

void CloseHelpWindow() {
    if (help.window) ::DestroyWindow(help.window);
    help.window = nullptr;
}

}  // namespace ampliq::platform
