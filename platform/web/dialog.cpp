// Dialogs on the page: the window and its controls made from the template,
// the modal run as a loop over the page's events (the stack waits while the
// browser runs), and the dialog manager's answers carried out on the
// elements.
#include "platform/dialog.h"

#include <functional>

#include "platform/common/backend.h"
#include "platform/common/for_backends.h"
#include "platform/common/resource_lookup.h"
#include "platform/resources.h"
#include "platform/rules/dialog_manager.h"
#include "platform/rules/dialog_units.h"
#include "platform/rules/shown_text.h"
#include "platform/rules/stacked_layout.h"
#include "platform/rules/window_place.h"
#include "platform/web/dom.h"
#include "platform/web/page_numbers.h"
#include "platform/web/window_state.h"
#include "platform/win_app.h"

namespace ampliq::platform {
namespace {

BaseUnits BaseUnitsOf(const std::string& cssFont) {
    int letters = 0, height = 0;
    dom::FontUnits(cssFont, letters, height);
    return BaseUnitsOfFont(letters, height);
}

std::string CssFontOf(const DialogTemplate& tmpl) {
    std::string font = "8pt sans-serif";
    if ((tmpl.style & DS_SETFONT) && !tmpl.fontName.empty()) {
        // A family the browser lacks falls back to its sans-serif.
        font = std::to_string(tmpl.fontPointSize) + "pt \"" + std::string(tmpl.fontName) +
               "\", sans-serif";
    }
    return font;
}

bool IsKnownKind(ControlKind kind) {
    switch (kind) {
        case ControlKind::PushButton:
        case ControlKind::Edit:
        case ControlKind::StaticText:
        case ControlKind::StaticIcon:
        case ControlKind::StaticBitmap:
            return true;
    }
    return false;
}

std::vector<DialogItem> PictureOf(const WindowState& state) {
    std::vector<DialogItem> items;
    items.reserve(state.controls.size());
    for (std::size_t i = 0; i < state.controls.size(); ++i) {
        const WindowCore::Control& control = state.controls[i];
        const int index = static_cast<int>(i);
        items.push_back({control.kind, control.id, control.style, dom::Visible(state.handle, index),
                         dom::Enabled(state.handle, index), control.text});
    }
    return items;
}

void UpdateDefaultLook(const WindowState& state) {
    if (state.handle == 0) return;
    dom::SetDefaultLook(
        state.handle,
        DefaultLookItem(PictureOf(state), dom::FocusedControl(state.handle), state.defaultId));
}

void FocusItem(WindowState& state, int index) {
    if (index < 0) return;
    dom::Focus(state.handle, index);
    UpdateDefaultLook(state);
}

void Click(CWnd& wnd, int index) {
    WindowState& state = WindowState::Of(wnd);
    if (index < 0 || static_cast<std::size_t>(index) >= state.controls.size()) return;
    if (!dom::Enabled(state.handle, index)) return;
    if (dom::FocusedControl(state.handle) != index) FocusItem(state, index);
    GuardedSend(wnd, WM_COMMAND,
                MAKEWPARAM(static_cast<WORD>(state.controls[static_cast<std::size_t>(index)].id),
                           BN_CLICKED));
}

void HandleKey(CWnd& wnd, const dom::Event& event) {
    WindowState& state = WindowState::Of(wnd);
    const bool known = event.code >= 0 && event.code <= dom::KeyNumber(DialogKey::Other);
    const KeyStroke stroke{known ? static_cast<DialogKey>(event.code) : DialogKey::Other,
                           event.shift, event.control, event.alt,
                           static_cast<char>(event.character)};
    const DialogAction action =
        DialogKeyAction(PictureOf(state), event.index, state.defaultId, stroke);
    using Kind = DialogAction::Kind;
    switch (action.kind) {
        case Kind::kPass:
        case Kind::kNothing:
            return;
        case Kind::kFocus:
            FocusItem(state, action.index);
            return;
        case Kind::kClick:
            Click(wnd, action.index);
            return;
        case Kind::kCommand:
            GuardedSend(wnd, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(action.id), BN_CLICKED));
            return;
        case Kind::kHelp:
            GuardedSend(HelpCommandTarget(wnd), WM_COMMAND,
                        MAKEWPARAM(static_cast<WORD>(ID_HELP), 0));
            return;
        case Kind::kSystemMenu:
            dom::OpenMenu(state.handle, state.systemMenu.Items(), -1, -1);
            return;
        case Kind::kSysCommand:
            GuardedSend(wnd, WM_SYSCOMMAND, action.id);
            return;
    }
}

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

void PumpUntil(const std::function<bool()>& done, std::function<bool(const dom::Event&)> take) {
    while (!done()) {
        const dom::Event event = dom::NextEvent();
        if (take && take(event)) continue;
        Dispatch(event);
    }
}

}  // namespace

void PumpEvents(CDialog* until) {
    PumpUntil([until] { return until == nullptr || ModalRunEnded(*until) || !until->IsWindow(); },
              nullptr);
}

int RunMessageBox(CWnd* owner, const char* caption, const char* text, UINT type) {
    if (owner && !owner->IsWindow()) owner = nullptr;
    const int handle = dom::NewHandle();
    const int ownerHandle = owner ? WindowState::Of(*owner).handle : 0;
    const bool disableOwner = owner && owner->IsWindowEnabled();
    if (disableOwner) owner->EnableWindow(FALSE);
    dom::MessageBox(handle, ownerHandle, caption, text, type);
    int chosen = 0;
    PumpUntil([&] { return chosen != 0; },
              [&](const dom::Event& event) {
                  if (event.type != dom::Event::kBox || event.handle != handle) return false;
                  chosen = event.code;
                  return true;
              });
    dom::Destroy(handle);
    if (disableOwner && owner->IsWindow()) {
        owner->EnableWindow(TRUE);
        owner->SetActiveWindow();
    }
    return chosen;
}

int ShowOwnerlessMessageBox(const char* text, UINT type) {
    const CWinApp* app = AfxGetApp();
    return RunMessageBox(nullptr, app && app->m_pszAppName ? app->m_pszAppName : "", text, type);
}

bool CreateDialogWindow(CDialog& dialog, const DialogTemplate& tmpl, CWnd* owner,
                        bool& movedDuringInit) {
    WindowState& state = WindowState::Of(dialog);
    for (const ControlTemplate& item : tmpl.controls) {
        if (!IsKnownKind(item.kind)) return false;
    }
    const std::string font = CssFontOf(tmpl);
    const BaseUnits units = BaseUnitsOf(font);
    const int handle = dom::NewHandle();
    const int ownerHandle = owner ? WindowState::Of(*owner).handle : 0;
    const PixelRect client = MapDialogRect(units, tmpl.x, tmpl.y, tmpl.cx, tmpl.cy);
    dom::CreateWindow(handle, ownerHandle, tmpl.caption, client.width, client.height, font);
    RegisterWindow(dialog, handle);
    state.owner = owner;
    state.TakeControls(tmpl);
    for (const ControlTemplate& item : tmpl.controls) {
        PixelRect place = MapDialogRect(units, item);
        if (item.kind == ControlKind::StaticIcon) {
            // An icon control takes the icon's size.
            place.width = GetSystemMetrics(SM_CXICON);
            place.height = GetSystemMetrics(SM_CYICON);
        }
        const int index = dom::AddControl(handle, dom::KindNumber(item.kind),
                                          ShownText(item.kind, item.style, item.text), item.style,
                                          place.x, place.y, place.width, place.height);
        if (item.kind == ControlKind::StaticIcon) {
            if (HICON icon = LoadIcon(static_cast<UINT>(item.image)))
                dom::SetImage(handle, index, icon->large, {});
        } else if (item.kind == ControlKind::StaticBitmap) {
            const auto images = BitmapImages(static_cast<UINT>(item.image));
            if (!images.empty()) {
                // Only the size tells the renditions apart.
                const PngSize base = PngSizeOf(images.front());
                std::span<const unsigned char> twice;
                for (std::span<const unsigned char> png : images) {
                    const PngSize size = PngSizeOf(png);
                    if (size.width == base.width * 2 && size.height == base.height * 2) twice = png;
                }
                dom::SetImage(handle, index, images.front(), twice);
            }
        }
    }
    dom::SetStacked(handle, StackedLayoutOf(tmpl.controls));
    // Where the owner's focus was, for when it takes input again.
    if (owner) {
        WindowState& ownerState = WindowState::Of(*owner);
        state.ownerFocus = dom::FocusedControl(ownerState.handle);
        state.ownerPopup = ownerState.modalPopup;
        ownerState.modalPopup = &dialog;
        // An owned window shows its owner's icon until it sets its own.
        if (ownerState.smallIcon || ownerState.bigIcon) {
            const HICON shown = ownerState.smallIcon ? ownerState.smallIcon : ownerState.bigIcon;
            dom::SetIcon(handle, shown->small);
        }
    }
    // The template's place, in the owner's client area; DoModal centres a
    // dialog that has none.
    int left = client.x, top = client.y;
    if (ownerHandle) {
        const dom::Rect frame = dom::Frame(ownerHandle);
        left += frame.left;
        top += frame.top + dom::CaptionHeight(ownerHandle);
    }
    dom::Place(handle, left, top);
    const dom::Rect placed = dom::Frame(handle);
    const LRESULT focusFirst = GuardedSend(dialog, WM_INITDIALOG);
    if (dialog.IsWindow() && !ModalRunEnded(dialog)) {
        if (focusFirst) FocusItem(state, NextTabStop(PictureOf(state), -1, true));
        const dom::Rect now = dom::Frame(handle);
        movedDuringInit = now.left != placed.left || now.top != placed.top;
    }
    return true;
}

void RunModalLoop(CDialog& dialog) {
    WindowState& state = WindowState::Of(dialog);
    dom::Show(state.handle);
    dom::Activate(state.handle);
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
    ownerState.modalPopup = state.ownerPopup;
    if (!owner.IsWindowEnabled()) return;
    owner.SetActiveWindow();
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
