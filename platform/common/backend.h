// What the framework's neutral code asks of a backend: the system's side of
// windows, modal runs and files. Each backend (qt/, win32/, web/) defines
// these; the rules around them are written once, in platform/common/ and
// platform/rules/. Private to platform/.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog.h"
#include "platform/dialog_template.h"

namespace ampliq::platform {

// ---- Windows

// The framework window that holds the keyboard focus (itself or one of its
// controls); null when it is none of ours.
CWnd* FocusWindow();
// The window's owner; null when it has none (window_core.cpp).
CWnd* OwnerOf(CWnd& wnd);
// SetIcon has changed the big or the small icon slot of a window that
// exists: the system shows what the slots now hold.
void ShowIcon(CWnd& wnd, BOOL bBigIcon);
// The innermost dialog running modally; null when none runs (dialog.cpp).
CWnd* InnermostModalDialog();

// Sends the message to the window on behalf of the user or the system: an
// exception that escapes a handler is shown in a message box ("Out of
// memory.", its own text, else "Command failed." for a command and "Internal
// application error." otherwise), never passed on to the system
// (dispatch.cpp).
LRESULT GuardedSend(CWnd& wnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// Default processing of WM_SETICON and WM_GETICON: the window's icon slots
// (wnd.cpp).
LRESULT IconMessage(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam);
// A window is gone: it is no longer the main window, and the program ends
// with the main window (wnd.cpp).
void WindowGone(CWnd& wnd);
// A window object is going: the application forgets it as its main window
// (wnd.cpp).
void ForgetMainWindow(CWnd& wnd);

// ---- Modal runs (the run itself is CDialog::DoModal, dialog.cpp)

// Makes the dialog's window from its template, owned by owner, and sends it
// WM_INITDIALOG, giving the focus to the first tab stop when that answers
// TRUE. movedDuringInit tells whether initialisation moved the window. False,
// and no window, when the window cannot be made.
bool CreateDialogWindow(CDialog& dialog, const DialogTemplate& tmpl, CWnd* owner,
                        bool& movedDuringInit);
// Shows and activates the dialog and runs its loop until ModalRunEnded or
// the window is gone.
void RunModalLoop(CDialog& dialog);
// Lets a waiting modal loop see that its run has ended.
void WakeModalLoop(CDialog& dialog);
// Hides the dialog's window without activating another.
void HideModalWindow(CDialog& dialog);
// After a modal run over the owner: the owner is active again, with the
// focus where it was, when the dialog was the active window.
void ReturnToOwner(CWnd& owner, CDialog& dialog);
// The default command of a dialog whose window exists.
UINT LiveDefaultCommand(const CDialog& dialog);

// Whether EndDialog has been called in the dialog's current run.
bool ModalRunEnded(const CDialog& dialog);

// ---- Resources

// An icon's handle from its images (PNG), with images[large] for the
// SM_CXICON size and images[small] for SM_CXSMICON; null when they cannot
// be read. LoadIcon (resource_set.cpp) keeps it for the life of the process.
std::shared_ptr<IconHandle> MakeIconHandle(
    const std::vector<std::span<const unsigned char>>& images, std::size_t large,
    std::size_t small);

// ---- Start-up and the end of the program (win_app.cpp)

// Starts the windowing system for the program's life; what it returns keeps
// it going and is released after the program has ended.
std::shared_ptr<void> StartWindowingSystem(int argc, char* argv[]);
// The running executable's full path, in the system's encoding of file
// names.
std::string ExecutablePath();
// Tells the windowing system the application's name (from AfxWinInit).
void NameApplication(const char* name);
// A file name of the system's (as the executable's path is given) as an
// ISO 8859-1 text.
std::string TextFromFileName(std::string_view fileName);
// The system's message loop, until a quit request; the quit request itself.
void RunMessageLoop();
void PostQuit(int exitCode);
// A message box with no owner, captioned with the application's name.
int ShowOwnerlessMessageBox(const char* text, UINT type);

// ---- Files (help_file.cpp)

// At most `maxBytes` of the file `fileName` (in the system's encoding of file
// names): nullopt when it cannot be opened, is anything but a regular file,
// or a read fails. What was opened is checked, never the name before opening
// it: a fifo put in its place meanwhile would keep the reader waiting for a
// writer.
std::optional<std::string> ReadRegularFile(const std::string& fileName, std::size_t maxBytes);

}  // namespace ampliq::platform
