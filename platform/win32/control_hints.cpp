// What screen readers and tooltips say about dialog controls: names and
// descriptions through the system's accessibility annotations, tooltips from
// its tooltip control.
#include "platform/control_hints.h"

#include <string>

#include "platform/win32/text.h"
#include "platform/win32/window_state.h"
// After windows.h.
#include <oleacc.h>

namespace ampliq::platform {
namespace {

void AddTool(HWND toolTips, HWND dialog, HWND control, std::wstring text) {
    TOOLINFOW tool{};
    // The size the system's tooltip control knows without a manifest.
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    // A click on a tip goes through to what it covers, as the tip is only a hint.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS | TTF_TRANSPARENT;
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
        const auto init = LibraryEntry<Init>(library, "InitCommonControlsEx");
        const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES};
        return init != nullptr && init(&controls);
    }();
    return ready;
}

// The system's accessibility annotations, through COM, loaded when first
// needed for the same reason as the common controls.
IAccPropServices* Annotations() {
    static IAccPropServices* const service = []() -> IAccPropServices* {
        const HMODULE ole = ::LoadLibraryW(L"ole32.dll");
        if (ole == nullptr) return nullptr;
        const auto init = LibraryEntry<HRESULT(WINAPI*)(LPVOID, ::DWORD)>(ole, "CoInitializeEx");
        const auto create =
            LibraryEntry<HRESULT(WINAPI*)(REFCLSID, LPUNKNOWN, ::DWORD, REFIID, LPVOID*)>(
                ole, "CoCreateInstance");
        if (init == nullptr || create == nullptr) return nullptr;
        const HRESULT initialised = init(nullptr, COINIT_APARTMENTTHREADED);
        if (FAILED(initialised) && initialised != RPC_E_CHANGED_MODE) return nullptr;
        IAccPropServices* annotations = nullptr;
        if (FAILED(create(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                          IID_IAccPropServices, reinterpret_cast<LPVOID*>(&annotations)))) {
            return nullptr;
        }
        return annotations;
    }();
    return service;
}

void Annotate(HWND control, const std::wstring& name, const std::wstring& description) {
    IAccPropServices* annotations = Annotations();
    if (annotations == nullptr) return;
    if (!name.empty())
        annotations->SetHwndPropStr(control, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_NAME,
                                    name.c_str());
    if (!description.empty())
        annotations->SetHwndPropStr(control, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_DESCRIPTION,
                                    description.c_str());
}

}  // namespace

void SetDlgItemHints(CWnd& dialog, int nID, std::string_view accessibleName,
                     std::string_view accessibleDescription, std::string_view toolTip) {
    WindowState& state = WindowState::Of(dialog);
    const HWND control = state.hwnd ? ::GetDlgItem(state.hwnd, nID) : nullptr;
    if (control == nullptr) return;
    // No one points at a control or asks what it is before the window
    // shows: the hints are given once it is up.
    if (state.pendingHints.empty()) ::PostMessageW(state.hwnd, kGiveControlHints, 0, 0);
    state.pendingHints.push_back({control, WideFromLatin1(accessibleName),
                                  WideFromLatin1(accessibleDescription), WideFromLatin1(toolTip)});
}

void GiveControlHints(WindowState& state) {
    if (state.hwnd == nullptr) return;
    if (state.toolTips == nullptr && CommonControlsReady()) {
        state.toolTips =
            ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                              state.hwnd, nullptr, ModuleInstance(), nullptr);
    }
    for (WindowState::PendingHint& hint : state.pendingHints) {
        Annotate(hint.control, hint.name, hint.description);
        if (state.toolTips != nullptr && !hint.toolTip.empty())
            AddTool(state.toolTips, state.hwnd, hint.control, std::move(hint.toolTip));
    }
    state.pendingHints.clear();
}

void SetDlgItemLabel(CWnd&, int, std::string_view) {}

}  // namespace ampliq::platform
