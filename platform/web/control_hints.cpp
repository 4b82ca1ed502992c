// Names, descriptions and tooltips of a dialog's controls on the page, as
// ARIA attributes and titles.
#include "platform/control_hints.h"

#include "platform/web/dom.h"
#include "platform/web/window_state.h"

namespace ampliq::platform {

void SetDlgItemHints(CWnd& dialog, int nID, std::string_view accessibleName,
                     std::string_view accessibleDescription, std::string_view toolTip) {
    const WindowState& state = WindowState::Of(dialog);
    const int index = state.IndexOf(nID);
    if (index < 0) return;
    dom::SetHints(state.handle, index, accessibleName, accessibleDescription, toolTip);
}

void SetDlgItemLabel(CWnd& dialog, int nID, std::string_view label) {
    const WindowState& state = WindowState::Of(dialog);
    const int index = state.IndexOf(nID);
    if (index < 0) return;
    dom::SetLabel(state.handle, index, label);
}

}  // namespace ampliq::platform
