#include "platform/dialog.h"

#include <QEventLoop>
#include <QPointer>
#include <algorithm>

#include "platform/backend.h"
#include "platform/qt/bridge.h"
#include "platform/qt/dialog_template.h"
#include "platform/qt/dispatch.h"
#include "platform/qt/window_state.h"
#include "platform/resources.h"
#include "platform/win_app.h"

namespace ampliq::platform {
namespace {

std::vector<CDialog*>& ModalStack() {
    static std::vector<CDialog*> stack;
    return stack;
}

}  // namespace

// ---- CDialog

int CDialog::DoModal() {
    const res::DialogTemplate* tmpl = AfxFindDialogTemplate(m_nIDTemplate);
    if (tmpl == nullptr || IsWindow()) return -1;

    // The owner: the given parent, else the innermost running modal dialog,
    // else the main window.
    CWnd* owner = m_pParentWnd;
    if (owner == nullptr) {
        owner = ModalStack().empty() ? AfxGetMainWnd() : ModalStack().back();
    }
    if (owner == this || (owner && !owner->IsWindow())) owner = nullptr;

    // The owner takes no input while the dialog runs; its focus goes back to
    // where it was, whatever the window manager did with it meanwhile.
    QPointer<QWidget> ownerFocus;
    QPointer<QWidget> ownerPopup;
    const bool disableOwner = owner && owner->IsWindowEnabled();
    if (disableOwner) {
        ownerFocus = WidgetOf(*owner)->focusWidget();
        owner->EnableWindow(FALSE);
    }
    auto restoreOwner = [&] {
        if (owner == nullptr || !owner->IsWindow()) return;
        WindowState::Of(*owner).modalPopup = ownerPopup;
        if (!disableOwner) return;
        owner->EnableWindow(TRUE);
        owner->SetActiveWindow();
        if (ownerFocus) ownerFocus->setFocus(Qt::ActiveWindowFocusReason);
    };

    WindowState& state = WindowState::Of(*this);
    state.endRequested = false;
    state.modalResult = -1;
    if (!CreateDialogWindow(*this, *tmpl, owner)) {
        restoreOwner();
        return -1;
    }
    ModalStack().push_back(this);
    if (owner) {
        // Activating the owner activates this dialog instead.
        ownerPopup = WindowState::Of(*owner).modalPopup;
        WindowState::Of(*owner).modalPopup = state.widget.data();
    }

    const QPoint placed = state.widget->pos();
    const LRESULT focusFirst = DispatchFromSystem(*this, WM_INITDIALOG);
    if (IsWindow() && !state.endRequested) {
        if (focusFirst) state.widget->FocusFirstTabStop();
        if (tmpl->x == 0 && tmpl->y == 0 && state.widget->pos() == placed) CenterWindow();
        state.widget->show();
        state.widget->raise();
        state.widget->activateWindow();
        QEventLoop loop;
        state.modalLoop = &loop;
        loop.exec(QEventLoop::DialogExec);
        state.modalLoop = nullptr;
    }

    ModalStack().erase(std::find(ModalStack().begin(), ModalStack().end(), this));
    if (IsWindow()) state.widget->hide();
    restoreOwner();
    DestroyWindow();
    return state.modalResult;
}

void CDialog::EndDialog(int nResult) {
    WindowState& state = WindowState::Of(*this);
    state.modalResult = nResult;
    state.endRequested = true;
    if (state.modalLoop) state.modalLoop->exit();
}

UINT CDialog::GetDefID() const {
    if (IsWindow()) return WindowState::Of(*this).defaultId;
    if (const res::DialogTemplate* tmpl = AfxFindDialogTemplate(m_nIDTemplate)) {
        for (const res::ControlTemplate& item : tmpl->controls) {
            if (res::IsDefaultPushButton(item)) return static_cast<UINT>(item.id);
        }
    }
    return IDOK;
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        // The dialog manager's answer to WM_CLOSE is IDCANCEL, unless a Cancel
        // button is there and disabled.
        const QWidget* cancel = DialogItemOf(*this, IDCANCEL);
        if (cancel == nullptr || cancel->isEnabled()) {
            SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                        reinterpret_cast<LPARAM>(cancel));
        }
        return 0;
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}

std::vector<CDialog*> RunningModalDialogs() {
    return ModalStack();
}

CWnd* InnermostModalDialog() {
    return ModalStack().empty() ? nullptr : ModalStack().back();
}

}  // namespace ampliq::platform
