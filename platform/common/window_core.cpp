// The window core and the parts of CWnd that need only it: the icon slots
// and the owner.
#include "platform/common/window_core.h"

#include <utility>

#include "platform/common/backend.h"
#include "platform/common/for_backends.h"
#include "platform/rules/dialog_manager.h"
#include "text/latin1.h"

namespace ampliq::platform {

int WindowCore::IndexOf(int id) const {
    // Controls without a number share kNoId, so matching it would return an arbitrary one of them.
    if (id == kNoId) return -1;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].id == id) return static_cast<int>(i);
    }
    return -1;
}

// The pointer goes into the controls vector and is invalid once TakeControls has refilled it.
const WindowCore::Control* WindowCore::Find(int id) const {
    const int index = IndexOf(id);
    return index < 0 ? nullptr : &controls[static_cast<std::size_t>(index)];
}

// Replaces whatever was there, converting captions from the template's UTF-8, and takes the
// default command from the same template so that the two agree.
void WindowCore::TakeControls(const DialogTemplate& tmpl) {
    controls.clear();
    controls.reserve(tmpl.controls.size());
    for (const ControlTemplate& item : tmpl.controls)
        controls.push_back({item.kind, item.id, item.style, text::Latin1FromUtf8(item.text)});
    defaultId = DefaultCommandOf(tmpl);
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) {
    // The slot is filled first because ShowIcon shows what the slots hold. Without a window the
    // icon is only remembered.
    HICON previous = std::exchange(bBigIcon ? m_core->bigIcon : m_core->smallIcon, hIcon);
    if (IsWindow()) ShowIcon(*this, bBigIcon);
    return previous;
}

HICON CWnd::GetIcon(BOOL bBigIcon) const {
    return bBigIcon ? m_core->bigIcon : m_core->smallIcon;
}

CWnd* OwnerOf(CWnd& wnd) {
    return WindowCore::Of(wnd).owner;
}

}  // namespace ampliq::platform
