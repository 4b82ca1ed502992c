// What the framework's neutral code asks of a backend: the system's side of
// windows, modal runs, help and files. Each backend (qt/, win32/, web/)
// defines these, and nothing else is declared here; what the neutral code
// offers a backend in turn is for_backends.h. Private to platform/.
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

struct HelpModel;

// ---- Windows

// The framework window that holds the keyboard focus (itself or one of its
// controls); null when it is none of ours.
CWnd* FocusWindow();
// SetIcon has changed the big or the small icon slot of a window that
// exists: the system shows what the slots now hold.
void ShowIcon(CWnd& wnd, BOOL bBigIcon);
// The system's default processing of a message that reached
// CWnd::DefWindowProc; nullopt leaves it to the framework's own (SC_CLOSE
// to WM_CLOSE, WM_CLOSE to DestroyWindow, the icon slots: wnd.cpp).
std::optional<LRESULT> SystemDefault(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam);
// A system command other than SC_CLOSE left to default processing
// (SC_MOVE, SC_KEYMENU, ...), low four bits cleared.
void SystemCommand(CWnd& wnd, UINT command);
// A dialog's control as a WM_COMMAND from it names it: its handle for
// lParam (0 where the system has none) and whether it takes input; nullopt
// when the dialog has no control of that number.
struct DialogItemState {
    LPARAM handle = 0;
    bool enabled = false;
};
std::optional<DialogItemState> DialogItemStateOf(CWnd& dialog, int id);
// The large or small icon size where the system sets it; nullopt for the
// framework's, 32 and 16 in logical pixels (wnd.cpp).
std::optional<int> SystemIconSize(bool large);
// The primary screen's size in pixels; 0 x 0 when there is none.
struct ScreenSize {
    int width = 0;
    int height = 0;
};
ScreenSize PrimaryScreenSize();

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

// ---- Help (the rest of WinHelp is win_help.cpp)

// Shows the model in the help window, made or reused, at the anchor named
// `topic` (the top when it is empty), placed beside `owner` (or none). False
// when the window cannot be shown.
bool ShowHelpModel(CWnd* owner, const HelpModel& model, const std::string& topic);
// Closes the help window, if it is open.
void CloseHelpWindow();

// ---- Files (help_file.cpp)

// At most `maxBytes` of the file `fileName` (in the system's encoding of file
// names): nullopt when it cannot be opened, is anything but a regular file,
// or a read fails. What was opened is checked, never the name before opening
// it: a fifo put in its place meanwhile would keep the reader waiting for a
// writer.
std::optional<std::string> ReadRegularFile(const std::string& fileName, std::size_t maxBytes);

}  // namespace ampliq::platform
