// Dialog templates made into the page's elements: the window and its
// controls placed in dialog units of the template's font, their pictures,
// and the dialog's first place beside its owner.
#include "platform/common/backend.h"
#include "platform/common/for_backends.h"
#include "platform/common/resource_lookup.h"
#include "platform/dialog.h"
#include "platform/resources.h"
#include "platform/rules/dialog_manager.h"
#include "platform/rules/dialog_units.h"
#include "platform/rules/shown_text.h"
#include "platform/rules/stacked_layout.h"
#include "platform/web/dialog_keys.h"
#include "platform/web/dom.h"
#include "platform/web/page_numbers.h"
#include "platform/web/window_state.h"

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

}  // namespace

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

}  // namespace ampliq::platform
