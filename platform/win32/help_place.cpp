/*
 * Works out the frame for the help window from the windows around it. PlaceHelpBeside gathers
 * `beside`, its chain of owners and the visible windows of its thread that it owns, then joins
 * their frames into one rectangle and lists the child controls that the help should not cover.
 * Those rectangles go with the DPI-scaled sizes and the work area to PlacedBeside, which makes the
 * choice. The Win32 callbacks get their state through the LPARAM, as pointers to locals that live
 * until the enumeration returns.
 */
#include "platform/win32/help_place.h"

#include <optional>
#include <string_view>
#include <vector>

#include "platform/rules/window_place.h"
#include "platform/win32/window_state.h"

namespace ampliq::platform {
namespace {

// The framework's kind of a child window: a static is a text or a picture
// by its style; the rest are worked, whatever their class.
ControlKind KindOf(HWND control) {
    // Zeroed, so a failed call leaves an empty name, which counts as worked. A name longer than 15
    // characters is cut short and still cannot equal "Static".
    wchar_t className[16]{};
    ::GetClassNameW(control, className, 16);
    if (std::wstring_view(className) != L"Static") return ControlKind::Edit;
    switch (::GetWindowLongPtrW(control, GWL_STYLE) & SS_TYPEMASK) {
        case SS_ICON:
            return ControlKind::StaticIcon;
        case SS_BITMAP:
            return ControlKind::StaticBitmap;
        default:
            return ControlKind::StaticText;
    }
}

// Screen rectangles gathered over all the windows; each one in `worked` is also in `keep`.
struct InSight {
    std::vector<RECT> keep;
    std::vector<RECT> worked;
};

BOOL CALLBACK KeepInSight(HWND control, ::LPARAM inSight) {
    const ControlKind kind = KindOf(control);
    const bool kept =
        MustStayInSight(kind, ::IsWindowVisible(control), ::GetWindowTextLengthW(control) > 0);
    // A control whose rectangle cannot be read, say because it has just gone, is left out.
    if (::RECT rect{}; kept && ::GetWindowRect(control, &rect)) {
        auto* lists = reinterpret_cast<InSight*>(inSight);
        lists->keep.push_back(RectOf(rect));
        if (IsWorked(kind)) lists->worked.push_back(RectOf(rect));
    }
    // TRUE keeps the enumeration going; FALSE would drop the remaining controls.
    return TRUE;
}

// Starts at the window's owner, not at the window itself, so `beside` is not collected a second
// time.
bool Owns(HWND owner, HWND window) {
    for (HWND up = ::GetWindow(window, GW_OWNER); up != nullptr; up = ::GetWindow(up, GW_OWNER))
        if (up == owner) return true;
    return false;
}

struct OwnedSearch {
    HWND owner;
    HWND help;
    std::vector<HWND>* windows;
};

BOOL CALLBACK CollectOwned(HWND window, ::LPARAM search) {
    const auto* s = reinterpret_cast<OwnedSearch*>(search);
    // The help window must not count as an obstacle to its own placement.
    if (window != s->help && ::IsWindowVisible(window) && Owns(s->owner, window))
        s->windows->push_back(window);
    return TRUE;
}

}  // namespace

// By the placement rule of every help window, at the system's DPI, as the
// window's text is.
::RECT PlaceHelpBeside(HWND beside, HWND helpWindow) {
    std::vector<HWND> windows;
    // With `beside` null the list stays empty, and PlacedBeside gets no owner rectangle.
    for (HWND window = beside; window != nullptr; window = ::GetWindow(window, GW_OWNER))
        windows.push_back(window);
    if (beside != nullptr) {
        OwnedSearch search{beside, helpWindow, &windows};
        ::EnumThreadWindows(::GetWindowThreadProcessId(beside, nullptr), &CollectOwned,
                            reinterpret_cast<::LPARAM>(&search));
    }
    std::optional<RECT> owner;
    InSight inSight;
    for (HWND window : windows) {
        ::RECT rect{};
        if (!::GetWindowRect(window, &rect)) continue;
        const RECT outer = RectOf(rect);
        owner = owner ? Bounding(*owner, outer) : outer;
        ::EnumChildWindows(window, &KeepInSight, reinterpret_cast<::LPARAM>(&inSight));
    }
    // The sizes are the client area's; the frame comes on top.
    ::RECT frame{0, 0, 0, 0};
    ::AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
    // The frame was grown around an empty client area, so its extent is just the borders and
    // caption: left -8 and right 8 add 16 to a width.
    const int frameWidth = frame.right - frame.left;
    const int frameHeight = frame.bottom - frame.top;
    const RECT placed = PlacedBeside(owner, ScaledToSystemDpi(kHelpWindowWidth) + frameWidth,
                                     ScaledToSystemDpi(kHelpWindowHeight) + frameHeight,
                                     ScaledToSystemDpi(kHelpWindowMinWidth) + frameWidth,
                                     ScaledToSystemDpi(kHelpWindowMinHeight) + frameHeight,
                                     WorkAreaOf(beside), inSight.keep, inSight.worked);
    return {placed.left, placed.top, placed.right, placed.bottom};
}

}  // namespace ampliq::platform
