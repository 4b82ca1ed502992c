// A dialog's modal run on the system's dialog manager: its window created
// from the in-memory template, and a loop of our own that passes keys
// through IsDialogMessage and F1 to the help command.
#include "platform/dialog.h"

#include <vector>

#include "platform/common/backend.h"
#include "platform/common/for_backends.h"
#include "platform/win32/default_look.h"
#include "platform/win32/dialog_template.h"
#include "platform/win32/resources_win32.h"
#include "platform/win32/window_state.h"

namespace ampliq::platform {
namespace {

// The dialog procedure of the system's dialog manager: it only hands the
// window to the framework, whose window procedure sees every message from
// then on and passes what it leaves to the dialog manager.
INT_PTR CALLBACK FrameworkDialogProc(HWND hwnd, UINT message, ::WPARAM wParam, ::LPARAM lParam) {
    if (message != WM_INITDIALOG) return FALSE;
    auto* dialog = reinterpret_cast<CDialog*>(lParam);
    WindowState& state = WindowState::Of(*dialog);
    state.Attach(hwnd);
    ::RECT before{}, after{};
    ::GetWindowRect(hwnd, &before);
    const LRESULT focusFirst = GuardedSend(*dialog, WM_INITDIALOG, wParam, 0);
    if (::IsWindow(hwnd) && ::GetWindowRect(hwnd, &after))
        state.movedDuringInit = before.left != after.left || before.top != after.top;
    return focusFirst;
}

// Icon and bitmap controls get their images: the template cannot name them.
void SetImages(HWND dialog, const DialogTemplate& tmpl) {
    HWND child = ::GetWindow(dialog, GW_CHILD);
    for (const ControlTemplate& control : tmpl.controls) {
        if (child == nullptr) break;
        if (control.kind == ControlKind::StaticIcon) {
            if (HICON icon = LoadIcon(static_cast<UINT>(control.image)))
                ::SendMessageW(child, STM_SETIMAGE, IMAGE_ICON,
                               reinterpret_cast<LPARAM>(icon->large));
        } else if (control.kind == ControlKind::StaticBitmap) {
            ::RECT room{};
            ::GetClientRect(child, &room);
            if (HBITMAP bitmap =
                    LoadBitmapHandle(static_cast<UINT>(control.image), {room.right, room.bottom}))
                ::SendMessageW(child, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
        }
        child = ::GetWindow(child, GW_HWNDNEXT);
    }
}

// A window without icons of its own shows its owner's in the caption and
// the task switcher, as owned windows do on the other backends, rather than
// the system's blank one.
void TakeOwnersIcons(HWND dialog, CWnd* owner) {
    if (owner == nullptr) return;
    const HWND ownerHwnd = WindowState::Of(*owner).hwnd;
    for (const ::WPARAM kind : {::WPARAM{ICON_BIG}, ::WPARAM{ICON_SMALL}}) {
        if (::SendMessageW(dialog, WM_GETICON, kind, 0) != 0) continue;
        if (const LRESULT icon = ::SendMessageW(ownerHwnd, WM_GETICON, kind, 0))
            ::SendMessageW(dialog, WM_SETICON, kind, icon);
    }
}

bool IsPlainF1(const MSG& msg) {
    return msg.message == WM_KEYDOWN && msg.wParam == VK_F1 && ::GetKeyState(VK_SHIFT) >= 0 &&
           ::GetKeyState(VK_CONTROL) >= 0 && ::GetKeyState(VK_MENU) >= 0;
}

// While the Cancel button is disabled, Escape does not cancel the dialog
// (nor does a close request: CDialog's rule), as Enter does nothing while
// the default button is disabled. Wine's dialog manager would issue
// IDCANCEL all the same.
bool CancelIsDisabled(HWND dialog) {
    const HWND cancel = ::GetDlgItem(dialog, IDCANCEL);
    return cancel != nullptr && !::IsWindowEnabled(cancel);
}

bool IsEscapeToADisabledCancel(HWND dialog, const MSG& msg) {
    return msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE &&
           (msg.hwnd == dialog || ::IsChild(dialog, msg.hwnd)) && CancelIsDisabled(dialog);
}

// A point on the screen as a mouse message carries it.
::POINT PointOf(::LPARAM lParam) {
    return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

// A right click's point (lParam of WM_CONTEXTMENU) in the client area; the
// menu key gives none.
bool IsOnBackground(HWND dialog, ::LPARAM lParam) {
    if (lParam == -1) return false;
    ::POINT point = PointOf(lParam);
    ::RECT client{};
    return ::ScreenToClient(dialog, &point) && ::GetClientRect(dialog, &client) &&
           ::PtInRect(&client, point);
}

// The choice arrives as the system menu's own do, after the menu has gone.
void ShowSystemMenuAt(HWND dialog, ::POINT at) {
    const HMENU menu = ::GetSystemMenu(dialog, FALSE);
    if (menu == nullptr) return;
    const UINT command = static_cast<UINT>(
        ::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN, at.x,
                         at.y, 0, dialog, nullptr));
    if (command != 0) ::PostMessageW(dialog, WM_SYSCOMMAND, command, 0);
}

}  // namespace

bool CreateDialogWindow(CDialog& dialog, const DialogTemplate& tmpl, CWnd* owner,
                        bool& movedDuringInit) {
    WindowState& state = WindowState::Of(dialog);
    state.owner = owner;
    state.movedDuringInit = false;
    const std::vector<std::uint32_t> bytes = BuildDialogTemplate(tmpl);
    if (bytes.empty()) return false;
    FollowFocusWithDefaultLook();
    const HWND hwnd = ::CreateDialogIndirectParamW(
        ModuleInstance(), reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()),
        owner ? WindowState::Of(*owner).hwnd : nullptr, &FrameworkDialogProc,
        reinterpret_cast<LPARAM>(&dialog));
    if (hwnd == nullptr) return false;
    if (dialog.IsWindow()) {
        SetImages(hwnd, tmpl);
        TakeOwnersIcons(hwnd, owner);
    }
    movedDuringInit = state.movedDuringInit;
    return true;
}

void RunModalLoop(CDialog& dialog) {
    const HWND hwnd = WindowState::Of(dialog).hwnd;
    ::ShowWindow(hwnd, SW_SHOWNORMAL);
    ::UpdateWindow(hwnd);
    MSG msg;
    while (!ModalRunEnded(dialog) && dialog.IsWindow()) {
        const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            // WM_QUIT ends every loop on its way out.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (IsPlainF1(msg)) {
            if (CWnd* target = WindowFromHandle(::GetAncestor(msg.hwnd, GA_ROOT))) {
                GuardedSend(*target, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(ID_HELP), 0));
                continue;
            }
        }
        if (IsEscapeToADisabledCancel(hwnd, msg)) continue;
        if (!::IsDialogMessageW(hwnd, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
}

void WakeModalLoop(CDialog& dialog) {
    if (const HWND hwnd = WindowState::Of(dialog).hwnd) ::PostMessageW(hwnd, WM_NULL, 0, 0);
}

void HideModalWindow(CDialog& dialog) {
    ::SetWindowPos(WindowState::Of(dialog).hwnd, nullptr, 0, 0, 0, 0,
                   SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ReturnToOwner(CWnd& owner, CDialog& dialog) {
    const HWND hwnd = WindowState::Of(dialog).hwnd;
    if (hwnd != nullptr && ::GetActiveWindow() == hwnd)
        ::SetActiveWindow(WindowState::Of(owner).hwnd);
}

UINT LiveDefaultCommand(const CDialog& dialog) {
    const LRESULT answer = ::SendMessageW(WindowState::Of(dialog).hwnd, DM_GETDEFID, 0, 0);
    return HIWORD(answer) == DC_HASDEFID ? LOWORD(answer) : static_cast<UINT>(IDOK);
}

// The system shows the system menu for a right click on the caption only;
// a dialog's promises it on the background too.
bool ShowSystemMenuOnBackground(HWND dialog, ::WPARAM wParam, ::LPARAM lParam) {
    if (reinterpret_cast<HWND>(wParam) != dialog || !IsOnBackground(dialog, lParam)) return false;
    ShowSystemMenuAt(dialog, PointOf(lParam));
    return true;
}

std::optional<DialogItemState> DialogItemStateOf(CWnd& dialog, int id) {
    const HWND hwnd = WindowState::Of(dialog).hwnd;
    const HWND control = hwnd ? ::GetDlgItem(hwnd, id) : nullptr;
    if (control == nullptr) return std::nullopt;
    return DialogItemState{reinterpret_cast<LPARAM>(control), ::IsWindowEnabled(control) != FALSE};
}

}  // namespace ampliq::platform
