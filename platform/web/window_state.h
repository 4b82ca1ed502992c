// What a CWnd keeps on the web side: the number of its element on the page
// and its modal run, beside the window core. Private to platform/.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/common/window_core.h"

namespace ampliq::platform {

class CDialog;

struct IconHandle {
    std::span<const unsigned char> large;  // PNG nearest SM_CXICON
    std::span<const unsigned char> small;  // PNG nearest SM_CXSMICON
};

struct DeviceContext {};

struct WindowState : WindowCore {
    CWnd* wnd = nullptr;
    int handle = 0;              // the element's number on the page; 0 when there is no window
    CWnd* modalPopup = nullptr;  // the dialog running modally over this window
    CWnd* ownerPopup = nullptr;  // the owner's popup before this dialog's run
    int ownerFocus = -1;         // the owner's focus before this dialog's run

    static WindowState& Of(CWnd& wnd) { return *wnd.m_state; }
    static const WindowState& Of(const CWnd& wnd) { return *wnd.m_state; }
};

// The window whose element has this number; null when none.
CWnd* WindowFromHandle(int handle);

// Makes the window known by its element's number.
void RegisterWindow(CWnd& wnd, int handle);

// A message box owned by `owner` (or none), run modally; the button chosen.
int RunMessageBox(CWnd* owner, const char* caption, const char* text, UINT type);

// The standard system menu: Close.
std::vector<CMenu::Item> StandardSystemMenu();

// The help window's Contents, Back, Forward and links (help.cpp).
void HandleHelpEvent(int code, int target, int here);

// Carries out the dialog manager's answer to the user's events until the
// dialog's modal run ends or its window is gone (dialog.cpp).
void PumpEvents(CDialog* until);

}  // namespace ampliq::platform
