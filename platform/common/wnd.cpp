// The part of CWnd that needs no backend: dispatch through the message maps,
// the default window procedure, data exchange, the system's metrics and the
// main window's end.
#include "platform/wnd.h"

#include <optional>

#include "platform/common/backend.h"
#include "platform/common/for_backends.h"
#include "platform/win_app.h"

namespace ampliq::platform {
namespace {

// Carries a message from SendMessage through WindowProc and OnWndMsg to the handler in the map
// chain, or to DefWindowProc when nothing takes it. The arguments being handled are kept per
// thread, so that a handler can ask for default processing without passing them on. Default
// processing may itself send a further message or destroy the window.
struct CurrentMessage {
    UINT message = WM_NULL;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};
thread_local CurrentMessage currentMessage;

}  // namespace

constinit const MessageMap CWnd::messageMap{&CCmdTarget::messageMap, {}};

const MessageMap* CWnd::GetMessageMap() const {
    return &messageMap;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const CurrentMessage saved = currentMessage;
    currentMessage = {message, wParam, lParam};
    // A handler may send another message before it calls Default(), so the outer message must come
    // back when the inner send ends, by return or by exception.
    struct Restore {
        CurrentMessage saved;
        ~Restore() { currentMessage = saved; }
    } restore{saved};
    return WindowProc(message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result)) {
        result = DefWindowProc(message, wParam, lParam);
    }
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (const MessageEntry* entry = FindMessageEntry(GetMessageMap(), message)) {
        *pResult = entry->invoke(*this, wParam, lParam);
        return TRUE;
    }
    if (message == WM_COMMAND) {
        *pResult = 0;
        return OnCommand(wParam, lParam);
    }
    return FALSE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM) {
    // The low word is the command or control number, the high word the notification code:
    // 0x00018001 gives nID 0x8001 and nCode 1.
    return OnCmdMsg(LOWORD(wParam), HIWORD(wParam));
}

LRESULT CWnd::Default() {
    // Bypasses the message maps, so the calling handler is not entered again.
    return DefWindowProc(currentMessage.message, currentMessage.wParam, currentMessage.lParam);
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange exchange(this, bSaveAndValidate);
    DoDataExchange(&exchange);
    return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

void CWnd::PostNcDestroy() {}

void CWnd::OnSysCommand(UINT, LPARAM) {
    Default();
}

void CWnd::OnPaint() {
    Default();
}

void CWnd::OnClose() {
    Default();
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // An engaged optional holding 0 is still an answer; only an empty one reaches the switch.
    if (const std::optional<LRESULT> system = SystemDefault(*this, message, wParam, lParam))
        return *system;
    switch (message) {
        case WM_SYSCOMMAND:
            // The low four bits are masked off before comparing: 0xF063 becomes 0xF060, SC_CLOSE.
            // Sending WM_CLOSE, not destroying here, lets a mapped handler decide first.
            if ((wParam & 0xFFF0) == SC_CLOSE)
                SendMessage(WM_CLOSE);
            else
                SystemCommand(*this, static_cast<UINT>(wParam & 0xFFF0));
            return 0;
        case WM_CLOSE:
            DestroyWindow();
            return 0;
        case WM_SETICON:
            return reinterpret_cast<LRESULT>(
                SetIcon(reinterpret_cast<HICON>(lParam), wParam == ICON_BIG));
        case WM_GETICON:
            return reinterpret_cast<LRESULT>(GetIcon(wParam == ICON_BIG));
        default:
            return 0;
    }
}

int GetSystemMetrics(int nIndex) {
    switch (nIndex) {
        case SM_CXICON:
        case SM_CYICON:
            return SystemIconSize(true).value_or(32);
        case SM_CXSMICON:
        case SM_CYSMICON:
            return SystemIconSize(false).value_or(16);
        case SM_CXSCREEN:
            return PrimaryScreenSize().width;
        case SM_CYSCREEN:
            return PrimaryScreenSize().height;
        default:
            return 0;
    }
}

CWnd& HelpCommandTarget(CWnd& wnd) {
    CWnd* main = AfxGetMainWnd();
    // m_pMainWnd can be set before its window is created, hence the IsWindow test.
    return main && main->IsWindow() ? *main : wnd;
}

void WindowGone(CWnd& wnd) {
    // Clearing the pointer first means a repeated call for the same window posts no second quit.
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == &wnd) {
        app->m_pMainWnd = nullptr;
        AfxPostQuitMessage(0);
    }
}

// Unlike WindowGone, leaves the application running.
void ForgetMainWindow(CWnd& wnd) {
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == &wnd) app->m_pMainWnd = nullptr;
}

}  // namespace ampliq::platform
