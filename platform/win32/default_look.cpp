// The default-button look follows the focus among a dialog's push buttons,
// however the focus got there. The system's dialog manager moves it for Tab,
// the arrows and WM_NEXTDLGCTL only: after a click on a push button the dark
// frame stayed where it was, and Enter pressed that button, not the clicked
// one, since Enter presses the focused button only when it wears the look.
#include "platform/win32/default_look.h"

#include <string_view>
#include <vector>

#include "platform/rules/dialog_manager.h"
#include "platform/win32/window_state.h"

namespace ampliq::platform {
namespace {

bool IsDialogWindow(HWND hwnd) {
    wchar_t name[8] = {};
    return ::GetClassNameW(hwnd, name, 8) > 0 && std::wstring_view(name) == L"#32770";
}

bool IsPushButton(HWND control) {
    return ::SendMessageW(control, WM_GETDLGCODE, 0, 0) &
           (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON);
}

// Gives the look to the button that the dialog manager's rule chooses while
// `focus` has the focus.
void MoveDefaultLook(HWND dialog, HWND focus) {
    std::vector<HWND> controls;
    std::vector<DialogItem> items;
    int focusIndex = -1;
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (child == focus) focusIndex = static_cast<int>(items.size());
        const bool button = IsPushButton(child);
        controls.push_back(button ? child : nullptr);
        items.push_back({button ? ControlKind::PushButton : ControlKind::StaticText,
                         ::GetDlgCtrlID(child),
                         0,
                         true,
                         true,
                         {}});
    }
    if (focusIndex < 0) return;
    const LRESULT defId = ::SendMessageW(dialog, DM_GETDEFID, 0, 0);
    const UINT defaultId = HIWORD(defId) == DC_HASDEFID ? LOWORD(defId) : UINT{IDOK};
    const int chosen = DefaultLookItem(items, focusIndex, defaultId);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i] == nullptr) continue;
        const bool isDefault =
            ::SendMessageW(controls[i], WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON;
        const bool wanted = static_cast<int>(i) == chosen;
        if (isDefault != wanted)
            ::SendMessageW(controls[i], BM_SETSTYLE, wanted ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON,
                           TRUE);
    }
}

// Sees every change of focus on the thread, before it happens.
::LRESULT CALLBACK FocusHook(int code, ::WPARAM wParam, ::LPARAM lParam) {
    if (code == HCBT_SETFOCUS) {
        const auto focus = reinterpret_cast<HWND>(wParam);
        const HWND parent = focus ? ::GetParent(focus) : nullptr;
        if (parent != nullptr && WindowFromHandle(parent) != nullptr && IsDialogWindow(parent))
            MoveDefaultLook(parent, focus);
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

void FollowFocusWithDefaultLook() {
    thread_local const HHOOK hook =
        ::SetWindowsHookExW(WH_CBT, &FocusHook, nullptr, ::GetCurrentThreadId());
    (void)hook;
}

}  // namespace ampliq::platform
