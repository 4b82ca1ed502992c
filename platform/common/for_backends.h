// What the framework's neutral code offers the backends: the window core's
// owner, the modal runs, the guarded dispatch of the system's messages, the
// main window's end and where the help command goes. Private to platform/.
#pragma once

#include "platform/dialog.h"

namespace ampliq::platform {

// The window's owner; null when it has none (window_core.cpp).
CWnd* OwnerOf(CWnd& wnd);

// The innermost dialog running modally; null when none runs (dialog.cpp).
CWnd* InnermostModalDialog();
// Whether EndDialog has been called in the dialog's current run
// (dialog.cpp).
bool ModalRunEnded(const CDialog& dialog);

// Sends the message to the window on behalf of the user or the system: an
// exception that escapes a handler is shown in a message box ("Out of
// memory.", its own text, else "Command failed." for a command and "Internal
// application error." otherwise), never passed on to the system
// (dispatch.cpp).
LRESULT GuardedSend(CWnd& wnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// Where F1 in `wnd` sends ID_HELP: to the main window, which asks the
// innermost modal dialog for its help context, or to `wnd` itself where
// there is no main window (wnd.cpp).
CWnd& HelpCommandTarget(CWnd& wnd);

// A window is gone: it is no longer the main window, and the program ends
// with the main window (wnd.cpp).
void WindowGone(CWnd& wnd);
// A window object is going: the application forgets it as its main window
// (wnd.cpp).
void ForgetMainWindow(CWnd& wnd);

}  // namespace ampliq::platform
