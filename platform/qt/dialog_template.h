// Dialog templates made into Qt widgets: the window and its controls placed
// in dialog units of the template's font, and the controls' texts as the
// framework's text operations see them. Private to platform/.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/dialog.h"
#include "platform/dialog_template.h"
#include "platform/qt/window_state.h"

namespace ampliq::platform {

// The text of the control at `index` as GetDlgItemText sees it (ISO 8859-1),
// and its replacement.
std::string ControlText(const WindowState& state, std::size_t index);
void SetControlText(WindowState& state, std::size_t index, std::string_view text);

// Makes the window of a dialog and its controls from its template; false (and no window)
// when a control is of a kind the framework cannot make.
bool BuildDialogWindow(CDialog& dialog, const DialogTemplate& tmpl, CWnd* owner);

}  // namespace ampliq::platform
