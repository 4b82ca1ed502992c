// Painting: the device context of a paint message, icons drawn into it, and
// the system's metrics.
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "platform/common/backend.h"
#include "platform/qt/window_state.h"
#include "platform/wnd.h"

namespace ampliq::platform {

BOOL CDC::DrawIcon(int x, int y, HICON hIcon) {
    if (m_hDC == nullptr || m_hDC->painter == nullptr || hIcon == nullptr) return FALSE;
    m_hDC->painter->drawImage(QRect(x, y, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)),
                              hIcon->large);
    return TRUE;
}

CPaintDC::CPaintDC(CWnd* pWnd) {
    if (pWnd == nullptr || !pWnd->IsWindow()) return;
    WindowState& state = WindowState::Of(*pWnd);
    // Qt lets a widget be painted only while it handles its paint event.
    if (!state.painting || state.paintContext.painter != nullptr) return;
    state.paintContext.widget = state.widget;
    state.paintContext.painter = new QPainter(state.widget);
    m_hDC = &state.paintContext;
}

CPaintDC::~CPaintDC() {
    if (m_hDC == nullptr) return;
    delete m_hDC->painter;
    m_hDC->painter = nullptr;
}

std::optional<int> SystemIconSize(bool) {
    return std::nullopt;
}

ScreenSize PrimaryScreenSize() {
    const QScreen* screen = qApp ? QGuiApplication::primaryScreen() : nullptr;
    if (screen == nullptr) return {};
    return {screen->geometry().width(), screen->geometry().height()};
}

}  // namespace ampliq::platform
