// Tooltips of dialog controls, from the system's tooltip control.
#include "platform/control_hints.h"

#include <string>

#include "platform/win32/text.h"
#include "platform/win32/window_state.h"

namespace ampliq::platform {
namespace {

void AddTool(HWND toolTips, HWND dialog, HWND control, std::wstring text) {
    TOOLINFOW tool{};
    // The size the system's tooltip control knows without a manifest.
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = dialog;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = text.data();
    ::SendMessageW(toolTips, TTM_DELTOOLW, 0, reinterpret_cast<::LPARAM>(&tool));
    ::SendMessageW(toolTips, TTM_ADDTOOLW, 0, reinterpret_cast<::LPARAM>(&tool));
}

// The common controls, loaded when first needed rather than with the
// program: under Wine loading them costs more than the rest of the start-up.
bool CommonControlsReady() {
    static const bool ready = [] {
        const HMODULE library = ::LoadLibraryW(L"comctl32.dll");
        if (library == nullptr) return false;
        using Init = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
        const auto init = reinterpret_cast<Init>(
            reinterpret_cast<void (*)()>(::GetProcAddress(library, "InitCommonControlsEx")));
        const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES};
        return init != nullptr && init(&controls);
    }();
    return ready;
}

}  // namespace

void SetDlgItemHints(CWnd& dialog, int nID, std::string_view, std::string_view,
                     std::string_view toolTip) {
    WindowState& state = WindowState::Of(dialog);
    const HWND control = state.hwnd ? ::GetDlgItem(state.hwnd, nID) : nullptr;
    if (control == nullptr || toolTip.empty()) return;
    if (state.toolTips != nullptr)
        return AddTool(state.toolTips, state.hwnd, control, WideFromLatin1(toolTip));
    // No one points at a control before the window shows: the tooltip
    // control is made once it is up.
    if (state.pendingTips.empty()) ::PostMessageW(state.hwnd, kMakeToolTips, 0, 0);
    state.pendingTips.push_back({control, WideFromLatin1(toolTip)});
}

void MakeToolTips(WindowState& state) {
    if (state.hwnd == nullptr || state.toolTips != nullptr || !CommonControlsReady()) return;
    state.toolTips =
        ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, state.hwnd,
                          nullptr, ModuleInstance(), nullptr);
    if (state.toolTips == nullptr) return;
    for (WindowState::PendingTip& tip : state.pendingTips)
        AddTool(state.toolTips, state.hwnd, tip.control, std::move(tip.text));
    state.pendingTips.clear();
}

}  // namespace ampliq::platform
