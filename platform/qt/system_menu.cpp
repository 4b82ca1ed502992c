// The system menu of a framework window on Qt: our own popup of the window's
// CMenu items, whose choices arrive as system commands.
#include "platform/qt/system_menu.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPointer>

#include "platform/qt/dispatch.h"
#include "platform/qt/text.h"
#include "platform/qt/window_widget.h"

namespace ampliq::platform {
namespace {

// A click on an item chooses it. Qt 6.8's menu takes a press for the one
// that opened it, and closes, until the pointer has moved several times
// since it opened; where Qt has seen no pointer yet (the menu came from
// Alt+Space) a click soon after the pointer reached the item did nothing.
class SystemMenu : public QMenu {
  public:
    using QMenu::QMenu;

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        QAction* action = ItemAt(event->position().toPoint());
        if (action == nullptr || event->button() != Qt::LeftButton) {
            m_pressed = false;
            QMenu::mousePressEvent(event);
            return;
        }
        m_pressed = true;
        setActiveAction(action);
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (!m_pressed || event->button() != Qt::LeftButton) {
            QMenu::mouseReleaseEvent(event);
            return;
        }
        m_pressed = false;
        event->accept();
        // The item under the release, as after a press moved along the menu.
        if (QAction* action = ItemAt(event->position().toPoint())) {
            close();
            action->trigger();
        }
    }

  private:
    QAction* ItemAt(const QPoint& pos) const {
        QAction* action = actionAt(pos);
        return action && action->isEnabled() && !action->isSeparator() ? action : nullptr;
    }
    bool m_pressed = false;
};

QPointer<QMenu>& SystemMenuPopup() {
    static QPointer<QMenu> menu;
    return menu;
}

}  // namespace

void WindowWidget::ShowSystemMenu(const QPoint& globalPos) {
    if (m_wnd == nullptr || SystemMenuPopup()) return;
    CMenu* items = m_wnd->GetSystemMenu(FALSE);
    if (items == nullptr) return;
    auto* menu = new SystemMenu(this);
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
