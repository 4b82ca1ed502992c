// A dialog's modal run on Qt: its window made from the template, a nested
// event loop, and the owner's focus and activation handed back after.
#include "platform/dialog.h"

#include <QEventLoop>

#include "platform/common/backend.h"
#include "platform/common/for_backends.h"
#include "platform/qt/dialog_template.h"
#include "platform/qt/dispatch.h"
#include "platform/qt/test_access.h"
#include "platform/qt/window_state.h"

namespace ampliq::platform {

bool CreateDialogWindow(CDialog& dialog, const DialogTemplate& tmpl, CWnd* owner,
                        bool& movedDuringInit) {
    // Where the owner's focus was, for when it takes input again; the window
    // manager may move it meanwhile.
    QPointer<QWidget> ownerFocus = owner ? WidgetOf(*owner)->focusWidget() : nullptr;
    if (!BuildDialogWindow(dialog, tmpl, owner)) return false;
    WindowState& state = WindowState::Of(dialog);
    state.ownerFocus = ownerFocus;
    if (owner) {
        // Activating the owner activates this dialog instead.
        state.ownerPopup = WindowState::Of(*owner).modalPopup;
        WindowState::Of(*owner).modalPopup = state.widget.data();
    }
    const QPoint placed = state.widget->pos();
    const LRESULT focusFirst = DispatchFromSystem(dialog, WM_INITDIALOG);
    if (dialog.IsWindow() && !ModalRunEnded(dialog)) {
        if (focusFirst) state.widget->FocusFirstTabStop();
        movedDuringInit = state.widget->pos() != placed;
    }
    return true;
}

void RunModalLoop(CDialog& dialog) {
    WindowState& state = WindowState::Of(dialog);
    state.widget->show();
    state.widget->raise();
    state.widget->activateWindow();
    QEventLoop loop;
    state.modalLoop = &loop;
    loop.exec(QEventLoop::DialogExec);
    state.modalLoop = nullptr;
}

void WakeModalLoop(CDialog& dialog) {
    if (QEventLoop* loop = WindowState::Of(dialog).modalLoop) loop->exit();
}

void HideModalWindow(CDialog& dialog) {
    if (QWidget* widget = WindowState::Of(dialog).widget) widget->hide();
}

void ReturnToOwner(CWnd& owner, CDialog& dialog) {
    const WindowState& state = WindowState::Of(dialog);
    WindowState::Of(owner).modalPopup = state.ownerPopup;
    if (!owner.IsWindowEnabled()) return;
    owner.SetActiveWindow();
    if (state.ownerFocus) state.ownerFocus->setFocus(Qt::ActiveWindowFocusReason);
}

UINT LiveDefaultCommand(const CDialog& dialog) {
    return WindowState::Of(dialog).defaultId;
}

std::optional<DialogItemState> DialogItemStateOf(CWnd& dialog, int id) {
    const QWidget* control = DialogItemOf(dialog, id);
    if (control == nullptr) return std::nullopt;
    return DialogItemState{reinterpret_cast<LPARAM>(control), control->isEnabled()};
}

}  // namespace ampliq::platform
