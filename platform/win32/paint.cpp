// Painting: the device context of a paint message, icons drawn into it, and
// the system's metrics.
#include "platform/common/backend.h"
#include "platform/win32/window_state.h"

namespace ampliq::platform {

BOOL CDC::DrawIcon(int x, int y, HICON hIcon) {
    if (m_hDC == nullptr || m_hDC->hdc == nullptr || hIcon == nullptr) return FALSE;
    return ::DrawIcon(m_hDC->hdc, x, y, hIcon->large);
}

CPaintDC::CPaintDC(CWnd* pWnd) {
    if (pWnd == nullptr || !pWnd->IsWindow()) return;
    DeviceContext& context = WindowState::Of(*pWnd).paintContext;
    if (context.hdc != nullptr) return;  // one painter at a time
    context.hwnd = WindowState::Of(*pWnd).hwnd;
    context.hdc = ::BeginPaint(context.hwnd, &context.paint);
    if (context.hdc != nullptr) m_hDC = &context;
}

CPaintDC::~CPaintDC() {
    if (m_hDC == nullptr) return;
    ::EndPaint(m_hDC->hwnd, &m_hDC->paint);
    m_hDC->hdc = nullptr;
    m_hDC->hwnd = nullptr;
}

// The system's sizes, which grow with its DPI.
std::optional<int> SystemIconSize(bool large) {
    return ::GetSystemMetrics(large ? SM_CXICON : SM_CXSMICON);
}

ScreenSize PrimaryScreenSize() {
    return {::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
}

}  // namespace ampliq::platform
