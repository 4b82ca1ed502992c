#include "platform/qt/accessible_window.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "platform/qt/window_widget.h"

namespace ampliq::platform {
namespace {

// A framework window is a dialog to a screen reader, named by its caption;
// as a plain widget it would be announced as a filler. While a modal popup
// runs it is unavailable, as the framework disables it without Qt knowing.
class AccessibleWindow : public QAccessibleWidget {
  public:
    explicit AccessibleWindow(WindowWidget* window)
        : QAccessibleWidget(window, QAccessible::Dialog) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        const CWnd* wnd = static_cast<const WindowWidget*>(widget())->Wnd();
        if (wnd && !wnd->IsWindowEnabled()) state.disabled = true;
        return state;
    }
};

QAccessibleInterface* AccessibleWindowFactory(const QString&, QObject* object) {
    auto* window = dynamic_cast<WindowWidget*>(object);
    return window ? new AccessibleWindow(window) : nullptr;
}

}  // namespace

void InstallAccessibleWindows() {
    static const bool installed = (QAccessible::installFactory(AccessibleWindowFactory), true);
    (void)installed;
}

}  // namespace ampliq::platform
