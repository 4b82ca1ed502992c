// What the Win32 window tests share: a script of steps run while a dialog
// runs modally, and input sent through the system's queue as a user's comes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/dialog.h"
// Last: <windows.h> defines names that the headers above use.
#include "platform/win32/windows_api.h"

namespace ampliq::testing {

enum class Key;  // common/keyboard_scenarios.h

// Runs the steps one per tick of a timer while the dialog runs modally, then
// ends it with kStillOpen unless a step ended it. A dialog that does not end
// within the watchdog's time fails the test instead of hanging. A step may
// run a script of its own for a dialog that it opens.
inline constexpr int kStillOpen = 100;

class Script {
  public:
    explicit Script(std::vector<std::function<void()>> steps) : m_steps(std::move(steps)) {}

    int Run(platform::CDialog& dialog);

  private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, ::DWORD);

    static inline Script* current = nullptr;
    std::vector<std::function<void()>> m_steps;
    std::size_t m_next = 0;
    int m_idle = 0;
    bool m_busy = false;
    platform::CDialog* m_dialog = nullptr;
};

// The window in front: the dialog that runs modally.
HWND DialogWindow();
// The control at a place in the template (the children stand in template
// order), and the place of a control; -1 for none.
HWND ControlAt(HWND dialog, int place);
int PlaceOf(HWND dialog, HWND control);

// Keys held down in this order, then let go in the other.
void SendKeys(std::vector<WORD> down);
void Press(Key key);
// Types UTF-8 text as the system delivers typed characters: a WM_CHAR for
// each UTF-16 unit, both halves of a surrogate pair in turn.
void TypeText(const std::string& text);
// A left click in the middle of the control, through the pointer.
void Click(HWND control);
// A left (right) click at a point of the screen.
void LeftClickAt(::POINT screen);
void RightClickAt(::POINT screen);

std::string TextOf(HWND window);
bool UnderWine();
// The display's DPI as the program sees it (96 unless the test sets another).
int SystemDpi();

}  // namespace ampliq::testing
