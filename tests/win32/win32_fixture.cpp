/*
 * Drives a modal dialog from inside its own message loop. Script::Run starts a thread timer and
 * enters DoModal; while that call blocks, Tick runs the steps one by one, and the steps use the
 * helpers below to find controls, send input and read text. The helpers only queue input, so its
 * effect is to be looked for in a later step. The timer callback gets no context of its own and
 * finds its script through the static current.
 */
#include "win32/win32_fixture.h"

#include <gtest/gtest.h>

#include <map>

#include "common/keyboard_scenarios.h"
#include "platform/win32/text.h"

namespace ampliq::testing {

namespace {
constexpr UINT kTickMs = 40;
}  // namespace

using platform::Latin1FromWide;
using platform::WideFromUtf8;

// Neither m_next nor m_idle is reset here, so each run needs a fresh Script.
int Script::Run(platform::CDialog& dialog) {
    // A step may run a script of its own for a dialog it opens.
    Script* const outer = current;
    current = this;
    m_dialog = &dialog;
    // With no window given, the system picks the timer's id, which KillTimer needs afterwards.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, kTickMs, &Script::Tick);
    const int result = dialog.DoModal();
    ::KillTimer(nullptr, timer);
    current = outer;
    return result;
}

void CALLBACK Script::Tick(HWND, UINT, UINT_PTR, ::DWORD) {
    Script* script = current;
    // A step that opens a modal dialog is still running while that dialog's loop delivers ticks;
    // m_busy keeps the next step from starting inside it.
    if (script == nullptr || script->m_busy) return;
    script->m_busy = true;
    if (script->m_next < script->m_steps.size()) {
        // m_next moves on before the step runs. With three steps, ticks 1 to 3 run them, tick 4
        // leaves time for the last input to be handled, and tick 5 ends the dialog.
        script->m_steps[script->m_next++]();
    } else if (++script->m_idle == 2) {
        // Reached on one tick only; a dialog still running after it is left to the watchdog, about
        // 250 ticks of 40 ms, or 10 seconds.
        script->m_dialog->EndDialog(kStillOpen);
    } else if (script->m_idle > 250) {
        ADD_FAILURE() << "the dialog did not end";
        script->m_dialog->EndDialog(-2);
    }
    script->m_busy = false;
}

HWND DialogWindow() {
    return ::GetActiveWindow();
}

// Null when the place is past the last child.
HWND ControlAt(HWND dialog, int place) {
    HWND child = ::GetWindow(dialog, GW_CHILD);
    for (int i = 0; i < place && child != nullptr; ++i) child = ::GetWindow(child, GW_HWNDNEXT);
    return child;
}

int PlaceOf(HWND dialog, HWND control) {
    int place = 0;
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT), ++place) {
        if (child == control) return place;
    }
    return -1;
}

void SendKeys(std::vector<WORD> down) {
    std::vector<INPUT> inputs;
    for (WORD vk : down) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = vk;
        inputs.push_back(input);
    }
    // Released in reverse, so Shift+Tab goes out as Shift down, Tab down, Tab up, Shift up.
    for (auto it = down.rbegin(); it != down.rend(); ++it) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = *it;
        input.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(input);
    }
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// The virtual keys each key of the scenarios presses, held in this order.
void Press(Key key) {
    static const std::map<Key, std::vector<WORD>> kKeys = {
        {Key::Tab, {VK_TAB}},       {Key::ShiftTab, {VK_SHIFT, VK_TAB}},
        {Key::Up, {VK_UP}},         {Key::Down, {VK_DOWN}},
        {Key::Left, {VK_LEFT}},     {Key::Right, {VK_RIGHT}},
        {Key::Enter, {VK_RETURN}},  {Key::Space, {VK_SPACE}},
        {Key::Escape, {VK_ESCAPE}},
    };
    SendKeys(kKeys.at(key));
}

void TypeText(const std::string& text) {
    std::vector<INPUT> inputs;
    for (wchar_t c : WideFromUtf8(text)) {
        for (::DWORD flags :
             {::DWORD{KEYEVENTF_UNICODE}, ::DWORD{KEYEVENTF_UNICODE | KEYEVENTF_KEYUP}}) {
            INPUT input{};
            input.type = INPUT_KEYBOARD;
            // The UTF-16 unit travels in the scan code, with wVk left at 0 as KEYEVENTF_UNICODE
            // requires.
            input.ki.wScan = static_cast<WORD>(c);
            input.ki.dwFlags = flags;
            inputs.push_back(input);
        }
    }
    if (!inputs.empty())
        ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

namespace {

void ClickAt(::POINT screen, ::DWORD down, ::DWORD up) {
    const int width = ::GetSystemMetrics(SM_CXSCREEN);
    const int height = ::GetSystemMetrics(SM_CYSCREEN);
    INPUT inputs[3] = {};
    for (INPUT& input : inputs) {
        input.type = INPUT_MOUSE;
        // Absolute moves span 0 to 65535 across the primary screen; half the width is added to
        // round. At 1024 pixels, x = 1023 gives 65535 and x = 512 gives 32800.
        input.mi.dx = (screen.x * 65535 + width / 2) / (width - 1);
        input.mi.dy = (screen.y * 65535 + height / 2) / (height - 1);
    }
    inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs[1].mi.dwFlags = down | MOUSEEVENTF_ABSOLUTE;
    inputs[2].mi.dwFlags = up | MOUSEEVENTF_ABSOLUTE;
    ::SendInput(3, inputs, sizeof(INPUT));
}

}  // namespace

void Click(HWND control) {
    ::RECT rect{};
    ::GetWindowRect(control, &rect);
    ClickAt({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}, MOUSEEVENTF_LEFTDOWN,
            MOUSEEVENTF_LEFTUP);
}

void LeftClickAt(::POINT screen) {
    ClickAt(screen, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
}

void RightClickAt(::POINT screen) {
    ClickAt(screen, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
}

std::string TextOf(HWND control) {
    // Longer texts are cut to 255 characters.
    wchar_t text[256] = {};
    ::GetWindowTextW(control, text, 256);
    return Latin1FromWide(text);
}

bool UnderWine() {
    // Wine's ntdll exports this function; that of Windows does not.
    return ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

int SystemDpi() {
    const ::HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    return dpi;
}

}  // namespace ampliq::testing
