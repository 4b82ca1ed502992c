// CDialog on the system's dialog manager: created from the in-memory
// template, run modally by a loop of our own that passes keys through
// IsDialogMessage and F1 to the help command.
#include "platform/dialog.h"

#include <algorithm>
#include <vector>

#include "platform/backend.h"
#include "platform/win32/dialog_template.h"
#include "platform/win32/resources_win32.h"
#include "platform/win32/window_state.h"

namespace ampliq::platform {
namespace {

std::vector<CDialog*>& ModalStack() {
    static std::vector<CDialog*> stack;
    return stack;
}

// The dialog procedure of the system's dialog manager: it only hands the
// window to the framework, whose window procedure sees every message from
// then on and passes what it leaves to the dialog manager.
INT_PTR CALLBACK FrameworkDialogProc(HWND hwnd, UINT message, ::WPARAM wParam, ::LPARAM lParam) {
    if (message != WM_INITDIALOG) return FALSE;
    auto* dialog = reinterpret_cast<CDialog*>(lParam);
    WindowState::Of(*dialog).Attach(hwnd);
    return DispatchFromSystem(*dialog, WM_INITDIALOG, wParam, 0);
}

// Icon and bitmap controls get their images: the template cannot name them.
void SetImages(HWND dialog, const res::DialogTemplate& tmpl) {
    HWND child = ::GetWindow(dialog, GW_CHILD);
    for (const res::ControlTemplate& control : tmpl.controls) {
        if (child == nullptr) break;
        if (control.kind == res::ControlKind::StaticIcon) {
            if (HICON icon = LoadIcon(static_cast<UINT>(control.image)))
                ::SendMessageW(child, STM_SETIMAGE, IMAGE_ICON,
                               reinterpret_cast<LPARAM>(icon->large));
        } else if (control.kind == res::ControlKind::StaticBitmap) {
            if (HBITMAP bitmap = LoadBitmapHandle(static_cast<UINT>(control.image)))
                ::SendMessageW(child, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
        }
        child = ::GetWindow(child, GW_HWNDNEXT);
    }
}

bool IsPlainF1(const MSG& msg) {
    return msg.message == WM_KEYDOWN && msg.wParam == VK_F1 && ::GetKeyState(VK_SHIFT) >= 0 &&
           ::GetKeyState(VK_CONTROL) >= 0 && ::GetKeyState(VK_MENU) >= 0;
}

// While the Cancel button is disabled, neither Escape nor a close request
// cancels the dialog, as Enter does nothing while the default button is
// disabled. Wine's dialog manager would issue IDCANCEL all the same.
bool CancelIsDisabled(HWND dialog) {
    const HWND cancel = ::GetDlgItem(dialog, IDCANCEL);
    return cancel != nullptr && !::IsWindowEnabled(cancel);
}

bool IsEscapeToADisabledCancel(HWND dialog, const MSG& msg) {
    return msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE &&
           (msg.hwnd == dialog || ::IsChild(dialog, msg.hwnd)) && CancelIsDisabled(dialog);
}

}  // namespace

int CDialog::DoModal() {
    const res::DialogTemplate* tmpl = AfxFindDialogTemplate(m_nIDTemplate);
    if (tmpl == nullptr || IsWindow()) return -1;

    // The owner: the given parent, else the innermost running modal dialog,
    // else the main window.
    CWnd* owner = m_pParentWnd;
    if (owner == nullptr) owner = ModalStack().empty() ? AfxGetMainWnd() : ModalStack().back();
    if (owner == this || (owner && !owner->IsWindow())) owner = nullptr;
    const HWND ownerHwnd = owner ? WindowState::Of(*owner).hwnd : nullptr;

    WindowState& state = WindowState::Of(*this);
    state.endRequested = false;
    state.modalResult = -1;
    state.owner = owner;
    const std::vector<std::uint32_t> bytes = BuildDialogTemplate(*tmpl);
    if (bytes.empty()) return -1;
    ModalStack().push_back(this);
    struct Pop {
        CDialog* dialog;
        ~Pop() { ModalStack().erase(std::find(ModalStack().begin(), ModalStack().end(), dialog)); }
    } pop{this};

    const HWND hwnd = ::CreateDialogIndirectParamW(
        ModuleInstance(), reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), ownerHwnd,
        &FrameworkDialogProc, reinterpret_cast<LPARAM>(this));
    if (hwnd == nullptr) return -1;
    if (IsWindow()) SetImages(hwnd, *tmpl);

    // The owner takes no input while the dialog runs.
    const bool disableOwner = ownerHwnd && ::IsWindowEnabled(ownerHwnd);
    if (IsWindow() && !state.endRequested) {
        if (disableOwner) ::EnableWindow(ownerHwnd, FALSE);
        if (tmpl->x == 0 && tmpl->y == 0) CenterWindow();
        ::ShowWindow(hwnd, SW_SHOWNORMAL);
        ::UpdateWindow(hwnd);

        MSG msg;
        while (!state.endRequested && IsWindow()) {
            const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
            if (got <= 0) {
                // WM_QUIT ends every loop on its way out.
                ::PostQuitMessage(static_cast<int>(msg.wParam));
                break;
            }
            if (IsPlainF1(msg)) {
                if (CWnd* target = WindowFromHandle(::GetAncestor(msg.hwnd, GA_ROOT))) {
                    DispatchFromSystem(*target, WM_COMMAND,
                                       MAKEWPARAM(static_cast<WORD>(ID_HELP), 0));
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

    // The owner is enabled before this window goes, so that the system makes
    // it the active window and not some other program's.
    if (disableOwner && ::IsWindow(ownerHwnd)) ::EnableWindow(ownerHwnd, TRUE);
    if (IsWindow())
        ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (ownerHwnd && ::IsWindow(ownerHwnd) && ::GetActiveWindow() == hwnd)
        ::SetActiveWindow(ownerHwnd);
    DestroyWindow();
    return state.modalResult;
}

void CDialog::EndDialog(int nResult) {
    WindowState& state = WindowState::Of(*this);
    state.modalResult = nResult;
    state.endRequested = true;
    // Wakes the modal loop should it be waiting.
    if (state.hwnd) ::PostMessageW(state.hwnd, WM_NULL, 0, 0);
}

UINT CDialog::GetDefID() const {
    if (const HWND hwnd = WindowState::Of(*this).hwnd) {
        const LRESULT answer = ::SendMessageW(hwnd, DM_GETDEFID, 0, 0);
        if (HIWORD(answer) == DC_HASDEFID) return LOWORD(answer);
        return IDOK;
    }
    if (const res::DialogTemplate* tmpl = AfxFindDialogTemplate(m_nIDTemplate)) {
        for (const res::ControlTemplate& item : tmpl->controls) {
            if (res::IsDefaultPushButton(item)) return static_cast<UINT>(item.id);
        }
    }
    return IDOK;
}

// The system's dialog manager answers WM_CLOSE with IDCANCEL itself.
LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE && CancelIsDisabled(WindowState::Of(*this).hwnd)) return 0;
    return CWnd::DefWindowProc(message, wParam, lParam);
}

CWnd* InnermostModalDialog() {
    return ModalStack().empty() ? nullptr : ModalStack().back();
}

}  // namespace ampliq::platform
