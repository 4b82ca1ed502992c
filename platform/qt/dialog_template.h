// Dialog templates made into Qt widgets: the window and its controls placed
// in dialog units of the template's font, and the controls' texts as the
// framework's text operations see them. Private to platform/.
#pragma once

#include <QString>

#include "platform/dialog.h"
#include "platform/dialog_template.h"
#include "platform/qt/window_state.h"

namespace ampliq::platform {

// A control's text as GetDlgItemText sees it, and its replacement.
QString ControlText(const WindowState::Control& control);
void SetControlText(const WindowState::Control& control, const QString& text);

// Makes the window of a dialog and its controls from its template; false (and no window)
// when a control is of a kind the framework cannot make.
bool BuildDialogWindow(CDialog& dialog, const DialogTemplate& tmpl, CWnd* owner);

}  // namespace ampliq::platform
