// The system menu of a framework window on Qt: our own popup of the window's
// CMenu items, whose choices arrive as system commands.
#include "platform/qt/system_menu.h"

#include <QMenu>
#include <QPointer>

#include "platform/qt/dispatch.h"
#include "platform/qt/text.h"
#include "platform/qt/window_widget.h"

namespace ampliq::platform {
namespace {

QPointer<QMenu>& SystemMenuPopup() {
    static QPointer<QMenu> menu;
    return menu;
}

}  // namespace

void WindowWidget::ShowSystemMenu(const QPoint& globalPos) {
    if (m_wnd == nullptr || SystemMenuPopup()) return;
    CMenu* items = m_wnd->GetSystemMenu(FALSE);
    if (items == nullptr) return;
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const CMenu::Item& item : items->Items()) {
        if (item.flags & MF_SEPARATOR) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(FromLatin1(item.text.c_str()));
        const UINT id = item.id;
        connect(action, &QAction::triggered, this, [this, id] {
            // After the menu has closed, as the choice of a menu arrives.
            QMetaObject::invokeMethod(
                this,
                [this, id] {
                    if (m_wnd) DispatchFromSystem(*m_wnd, WM_SYSCOMMAND, id);
                },
                Qt::QueuedConnection);
        });
    }
    // The window stays the active one once the menu has gone.
    connect(menu, &QMenu::aboutToHide, this, [this] {
        if (isVisible() && m_wnd && m_wnd->IsWindowEnabled()) activateWindow();
    });
    SystemMenuPopup() = menu;
    menu->popup(globalPos);
}

QWidget* OpenSystemMenu() {
    QMenu* menu = SystemMenuPopup();
    return menu && menu->isVisible() ? menu : nullptr;
}

}  // namespace ampliq::platform
