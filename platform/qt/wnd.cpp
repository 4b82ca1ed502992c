#include "platform/wnd.h"

#include <QAccessible>
#include <QApplication>
#include <QEventLoop>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cstring>
#include <exception>
#include <new>

#include "platform/common/backend.h"
#include "platform/common/for_backends.h"
#include "platform/qt/dialog_template.h"
#include "platform/qt/message_box.h"
#include "platform/qt/resources_qt.h"
#include "platform/qt/test_access.h"
#include "platform/qt/text.h"
#include "platform/qt/window_manager.h"
#include "platform/qt/window_state.h"
#include "platform/qt/window_widget.h"
#include "platform/rules/window_place.h"
#include "platform/win_app.h"

namespace ampliq::platform {

namespace {

// Without a system of its own to show one, the framework's system menu
// starts with what every dialog's has.
std::vector<CMenu::Item> StandardSystemMenu() {
    return {{MF_STRING, SC_MOVE, "&Move"}, {MF_STRING, SC_CLOSE, "&Close\tAlt+F4"}};
}

}  // namespace

QWidget* WindowState::WidgetOf(int id) const {
    const int index = IndexOf(id);
    return index < 0 ? nullptr : widgets[static_cast<std::size_t>(index)].data();
}

int WindowState::IndexOfFocus() const {
    // The window's own focus child: the focus itself while the window is
    // active, and where it will go when it becomes active.
    return widget ? DialogItemIndex(widget->focusWidget()) : -1;
}

CWnd::CWnd() : m_state(std::make_unique<WindowState>()) {
    m_core = m_state.get();
    m_state->wnd = this;
}

CWnd::~CWnd() {
    if (WindowWidget* widget = m_state->widget) {
        // Too late for messages: the derived parts are gone.
        widget->Detach();
        DeleteWindowWidget(widget);
    }
    ForgetMainWindow(*this);
}

// WM_PAINT needs nothing: Qt has drawn the background, and the controls
// paint themselves.
std::optional<LRESULT> SystemDefault(CWnd&, UINT message, WPARAM wParam, LPARAM) {
    if (message != WM_ICONERASEBKGND) return std::nullopt;
    HDC dc = reinterpret_cast<HDC>(wParam);
    if (dc && dc->painter && dc->widget) {
        dc->painter->fillRect(dc->widget->rect(), dc->widget->palette().window());
        return 1;
    }
    return 0;
}

void SystemCommand(CWnd& wnd, UINT command) {
    WindowWidget* widget = WindowState::Of(wnd).widget;
    if (widget == nullptr) return;
    if (command == SC_MOVE) {
        // The window manager's own move where it has one, so that it follows
        // the keyboard, not the pointer; under Wayland, where no program
        // places its windows, the compositor's.
        if (!StartWindowManagerKeyboardMove(widget) && !StartCompositorMove(widget))
            widget->StartKeyboardMove();
    } else if (command == SC_KEYMENU) {
        widget->ShowSystemMenu(widget->mapToGlobal(QPoint(0, 0)));
    }
}

BOOL CWnd::IsWindow() const {
    return m_state->widget != nullptr;
}

BOOL CWnd::DestroyWindow() {
    if (!m_state->widget) return FALSE;
    SendMessage(WM_DESTROY);
    WindowWidget* widget = m_state->widget;
    widget->Detach();
    m_state->widget = nullptr;
    m_state->controls.clear();
    m_state->widgets.clear();
    m_state->systemMenu.Reset({});
    m_state->disabled = false;
    if (m_state->modalLoop) m_state->modalLoop->exit();
    DeleteWindowWidget(widget);
    SendMessage(WM_NCDESTROY);
    WindowGone(*this);
    PostNcDestroy();
    return TRUE;
}

BOOL CWnd::IsIconic() const {
    return m_state->widget && m_state->widget->isMinimized();
}

BOOL CWnd::IsWindowVisible() const {
    return m_state->widget && m_state->widget->isVisible();
}

void CWnd::GetClientRect(LPRECT lpRect) const {
    if (lpRect == nullptr) return;
    *lpRect = RECT{};
    if (const QWidget* w = m_state->widget) {
        lpRect->right = w->width();
        lpRect->bottom = w->height();
    }
}

void CWnd::GetWindowRect(LPRECT lpRect) const {
    if (lpRect == nullptr) return;
    *lpRect = RECT{};
    if (const QWidget* w = m_state->widget) {
        const QRect frame = w->frameGeometry();
        *lpRect = RECT{frame.left(), frame.top(), frame.left() + frame.width(),
                       frame.top() + frame.height()};
    }
}

BOOL CWnd::EnableWindow(BOOL bEnable) {
    if (m_state->widget == nullptr) return FALSE;
    // Not QWidget::setEnabled, which repaints every control greyed out.
    const BOOL wasDisabled = m_state->disabled;
    m_state->disabled = !bEnable;
    if (wasDisabled != m_state->disabled && QAccessible::isActive()) {
        QAccessible::State changed;
        changed.disabled = true;
        QAccessibleStateChangeEvent event(m_state->widget, changed);
        QAccessible::updateAccessibility(&event);
    }
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const {
    return m_state->widget && !m_state->disabled;
}

CWnd* CWnd::SetActiveWindow() {
    CWnd* previous = GetActiveWindow();
    QWidget* w = m_state->widget;
    // A disabled window passes the activation on to its modal popup.
    if (w && m_state->disabled) w = EnabledModalPopup(*this);
    if (w) {
        w->raise();
        w->activateWindow();
    }
    return previous;
}

CWnd* CWnd::GetActiveWindow() {
    return WindowOf(QApplication::activeWindow());
}

void CWnd::SetWindowText(const char* lpszString) {
    if (QWidget* w = m_state->widget) w->setWindowTitle(FromLatin1(lpszString));
}

int CWnd::GetWindowText(char* lpszStringBuf, int nMaxCount) const {
    const QWidget* w = m_state->widget;
    return text::CopyOut(w ? ToLatin1(w->windowTitle()) : std::string(), lpszStringBuf, nMaxCount);
}

int CWnd::GetDlgItemText(int nID, char* lpStr, int nMaxCount) const {
    const int index = m_state->IndexOf(nID);
    return text::CopyOut(
        index < 0 ? std::string() : ControlText(*m_state, static_cast<std::size_t>(index)), lpStr,
        nMaxCount);
}

void CWnd::SetDlgItemText(int nID, const char* lpszString) {
    const int index = m_state->IndexOf(nID);
    if (index >= 0)
        SetControlText(*m_state, static_cast<std::size_t>(index), lpszString ? lpszString : "");
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) {
    if (bRevert) {
        m_state->systemMenu.Reset(StandardSystemMenu());
        return nullptr;
    }
    return m_state->widget ? &m_state->systemMenu : nullptr;
}

namespace {

QIcon IconOf(const std::pair<HICON, HICON>& handles) {
    QIcon icon;
    for (HICON handle : {handles.first, handles.second}) {
        if (handle == nullptr) continue;
        for (const QPixmap& pixmap : handle->Sizes()) icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace

void ShowIcon(CWnd& wnd, BOOL) {
    WindowState& state = WindowState::Of(wnd);
    QWidget* w = state.widget;
    if (w == nullptr) return;
    // One resource in both slots gives its sizes once.
    const std::pair<HICON, HICON> handles{
        state.bigIcon, state.smallIcon != state.bigIcon ? state.smallIcon : nullptr};
    if (state.shownIcons == handles) return;
    state.shownIcons = handles;
    w->setWindowIcon(IconOf(handles));
}

void CWnd::CenterWindow(CWnd* pAlternateOwner) {
    QWidget* w = m_state->widget;
    if (w == nullptr) return;
    CWnd* owner = pAlternateOwner ? pAlternateOwner : m_state->owner;
    QWidget* ownerWidget = owner ? static_cast<QWidget*>(owner->m_state->widget) : nullptr;
    QScreen* screen = ownerWidget ? ownerWidget->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const RECT area = RectOf(screen->availableGeometry());
    // Over an owner that the user can see, else in the middle of the work area.
    // Frames are centred, as the user sees the windows; before a window is
    // first shown, only the window manager knows its frame.
    const RECT around = ownerWidget && ownerWidget->isVisible() && !ownerWidget->isMinimized()
                            ? RectOf(ownerWidget->geometry().marginsAdded(WindowFrame(ownerWidget)))
                            : area;
    const QMargins frame = WindowFrame(w);
    const QSize size = w->size().grownBy(frame);
    const RECT placed = CentredFrame(around, size.width(), size.height(), area);
    // move() places the frame by the margins that Qt knows at this time.
    const QPoint knownFrame = w->geometry().topLeft() - w->frameGeometry().topLeft();
    w->move(QPoint(placed.left + frame.left(), placed.top + frame.top()) - knownFrame);
}

int CWnd::MessageBox(const char* lpszText, const char* lpszCaption, UINT nType) {
    return ShowMessageBox(m_state->widget, FromLatin1(lpszText),
                          lpszCaption ? FromLatin1(lpszCaption) : ApplicationName(), nType);
}

CWnd* FocusWindow() {
    return WindowOf(QApplication::focusWidget());
}

}  // namespace ampliq::platform
