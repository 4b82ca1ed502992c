// Tooltips of dialog controls, from the system's tooltip control.
#include "platform/control_hints.h"

#include <string>

#include "platform/win32/text.h"
#include "platform/win32/window_state.h"

namespace ampliq::platform {

void SetDlgItemHints(CWnd& dialog, int nID, std::string_view, std::string_view,
                     std::string_view toolTip) {
    WindowState& state = WindowState::Of(dialog);
    const HWND control = state.hwnd ? ::GetDlgItem(state.hwnd, nID) : nullptr;
    if (control == nullptr || toolTip.empty()) return;
    if (state.toolTips == nullptr) {
        state.toolTips =
            ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                              state.hwnd, nullptr, ModuleInstance(), nullptr);
        if (state.toolTips == nullptr) return;
    }
    std::wstring text = WideFromLatin1(toolTip);
    TOOLINFOW tool{};
    // The size the system's tooltip control knows without a manifest.
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = state.hwnd;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = text.data();
    ::SendMessageW(state.toolTips, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    ::SendMessageW(state.toolTips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

}  // namespace ampliq::platform
