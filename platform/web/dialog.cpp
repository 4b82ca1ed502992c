// Dialogs on the page: the modal run as a loop over the page's events (the
// stack waits while the browser runs), each event carried out on its window,
// and every window kept in view when the viewport changes. Templates, keys
// and message boxes have files of their own.
#include "platform/dialog.h"

#include <functional>

#include "platform/common/backend.h"
#include "platform/common/for_backends.h"
#include "platform/rules/window_place.h"
#include "platform/web/dialog_keys.h"
#include "platform/web/dom.h"
#include "platform/web/event_loop.h"
#include "platform/web/window_state.h"

namespace ampliq::platform {
namespace {

RECT RectOf(const dom::Rect& r) {
    return {r.left, r.top, r.left + r.width, r.top + r.height};
}

// After the viewport changed, every window is in view again: one the user has
// not moved goes where the program would place it now, the others are moved
// inside the screen.
void KeepInView() {
    const RECT area = RectOf(dom::Screen());
    for (int handle = 1; handle <= dom::LastHandle(); ++handle) {
        if (!dom::Shown(handle)) continue;
        CWnd* wnd = WindowFromHandle(handle);
        if (wnd && !dom::MovedByUser(handle)) {
            wnd->CenterWindow();
            continue;
        }
        const dom::Rect frame = dom::Frame(handle);
        const RECT placed = CentredFrame(RectOf(frame), frame.width, frame.height, area);
        dom::Place(handle, placed.left, placed.top);
    }
    const dom::Rect help = dom::HelpFrame();
    if (help.width > 0) {
        const RECT placed = CentredFrame(RectOf(help), help.width, help.height, area);
        dom::PlaceHelp(placed.left, placed.top);
    }
}

void Dispatch(const dom::Event& event) {
    if (event.type == dom::Event::kScreen) {
        KeepInView();
        return;
    }
    if (event.type == dom::Event::kHelp) {
        HandleHelpEvent(event.code, event.x, event.y);
        return;
    }
    CWnd* wnd = WindowFromHandle(event.handle);
    if (wnd == nullptr) return;
    WindowState& state = WindowState::Of(*wnd);
    if (event.type == dom::Event::kActivate) {
        wnd->SetActiveWindow();
        return;
    }
    // A disabled window takes no input (the page makes it inert too).
    if (state.disabled) return;
    switch (event.type) {
        case dom::Event::kKey:
            HandleKey(*wnd, event);
            break;
        case dom::Event::kClick:
            Click(*wnd, event.index);
            break;
        case dom::Event::kFocus:
        case dom::Event::kRefocus:
            UpdateDefaultLook(state);
            break;
        case dom::Event::kMenu:
            dom::OpenMenu(state.handle, state.systemMenu.Items(), event.x, event.y);
            break;
        case dom::Event::kSysCommand:
            GuardedSend(*wnd, WM_SYSCOMMAND, static_cast<WPARAM>(event.code));
            break;
        default:
            break;
    }
}

}  // namespace

// The condition is tested before each wait, so a run that is already over takes no event. A
// non-null take sees each event first, and one it accepts is not dispatched. A handler called from
// Dispatch may start a loop of its own; this one goes on when that returns.
void PumpUntil(const std::function<bool()>& done, std::function<bool(const dom::Event&)> take) {
    while (!done()) {
        const dom::Event event = dom::NextEvent();
        if (take && take(event)) continue;
        Dispatch(event);
    }
}

void PumpEvents(CDialog* until) {
    // With a null dialog the condition holds at once and no event is read. Otherwise the loop
    // stops when the modal run ends or the window is gone.
    PumpUntil([until] { return until == nullptr || ModalRunEnded(*until) || !until->IsWindow(); },
              nullptr);
}

void RunModalLoop(CDialog& dialog) {
    WindowState& state = WindowState::Of(dialog);
    dom::Show(state.handle);
    dom::Activate(state.handle);
    // Comes after showing and activating, since the look is worked out from the control that has
    // the focus by then.
    UpdateDefaultLook(state);
    PumpEvents(&dialog);
}

void WakeModalLoop(CDialog&) {
    // The loop looks at the run after every event it carries out, and the
    // run only ends from one.
}

void HideModalWindow(CDialog& dialog) {
    if (const int handle = WindowState::Of(dialog).handle) dom::Hide(handle);
}

void ReturnToOwner(CWnd& owner, CDialog& dialog) {
    const WindowState& state = WindowState::Of(dialog);
    WindowState& ownerState = WindowState::Of(owner);
    // The popup chain is restored even when the owner stays disabled; only activation and focus
    // depend on its being enabled.
    ownerState.modalPopup = state.ownerPopup;
    if (!owner.IsWindowEnabled()) return;
    owner.SetActiveWindow();
    // The focus is set after activation, so the remembered control has the last word. A negative
    // index means there is none to return to.
    if (state.ownerFocus >= 0) FocusItem(ownerState, state.ownerFocus);
}

UINT LiveDefaultCommand(const CDialog& dialog) {
    return WindowState::Of(dialog).defaultId;
}

std::optional<DialogItemState> DialogItemStateOf(CWnd& dialog, int id) {
    const WindowState& state = WindowState::Of(dialog);
    const int index = state.IndexOf(id);
    if (index < 0) return std::nullopt;
    return DialogItemState{0, dom::Enabled(state.handle, index)};
}

}  // namespace ampliq::platform
