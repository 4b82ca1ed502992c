// The dialog manager's answers carried out on the page's elements: the
// keys, clicks and focus of a dialog and its default button's look.
// Private to platform/web/.
#pragma once

#include <vector>

#include "platform/rules/dialog_manager.h"
#include "platform/web/dom.h"
#include "platform/web/window_state.h"

namespace ampliq::platform {

// The dialog's controls as the dialog manager sees them.
std::vector<DialogItem> PictureOf(const WindowState& state);

void UpdateDefaultLook(const WindowState& state);
// Focuses the control at `index` (none when negative).
void FocusItem(WindowState& state, int index);
// Presses the control at `index` as a click on it does.
void Click(CWnd& wnd, int index);
void HandleKey(CWnd& wnd, const dom::Event& event);

}  // namespace ampliq::platform
