// CDialog's rules, the same on every backend: its message map and standard
// commands, the routing of commands on to the application, the modal stack,
// the owner rule and the shape of a modal run. The backend makes the window,
// runs the loop and hides it (backend.h).
#include "platform/dialog.h"

#include <algorithm>
#include <vector>

#include "platform/common/backend.h"
#include "platform/common/for_backends.h"
#include "platform/resources.h"
#include "platform/rules/dialog_manager.h"
#include "platform/win_app.h"

namespace ampliq::platform {
namespace {

std::vector<CDialog*>& ModalStack() {
    static std::vector<CDialog*> stack;
    return stack;
}

// A dialog is on the modal stack for as long as its run lasts, however it
// ends.
class ModalRun {
  public:
    explicit ModalRun(CDialog* dialog) : m_dialog(dialog) { ModalStack().push_back(dialog); }
    ~ModalRun() {
        auto& stack = ModalStack();
        stack.erase(std::find(stack.begin(), stack.end(), m_dialog));
    }
    ModalRun(const ModalRun&) = delete;
    ModalRun& operator=(const ModalRun&) = delete;

  private:
    CDialog* m_dialog;
};

}  // namespace

constinit const MessageEntry CDialog::messageEntries[] = {
    on::Message<WM_INITDIALOG, &CDialog::HandleInitDialog>(),
    on::Message<WM_COMMANDHELP, &CDialog::OnCommandHelp>(),
    on::Command<IDOK, &CDialog::OnOK>(),
    on::Command<IDCANCEL, &CDialog::OnCancel>(),
};

constinit const MessageMap CDialog::messageMap{&CWnd::messageMap, messageEntries};

const MessageMap* CDialog::GetMessageMap() const {
    return &messageMap;
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(HID_BASE_RESOURCE + nIDTemplate),
      m_nIDTemplate(nIDTemplate),
      m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() {
    DestroyWindow();
}

int CDialog::DoModal() {
    const DialogTemplate* tmpl = AfxFindDialogTemplate(m_nIDTemplate);
    if (tmpl == nullptr || IsWindow()) return -1;

    // The owner: the given parent, else the innermost running modal dialog,
    // else the main window.
    CWnd* owner = m_pParentWnd;
    if (owner == nullptr) owner = ModalStack().empty() ? AfxGetMainWnd() : ModalStack().back();
    if (owner == this || (owner && !owner->IsWindow())) owner = nullptr;

    m_endRequested = false;
    m_modalResult = -1;
    ModalRun run(this);
    bool movedDuringInit = false;
    if (!CreateDialogWindow(*this, *tmpl, owner, movedDuringInit)) return -1;

    // The owner takes no input while the dialog runs.
    const bool disableOwner = owner && owner->IsWindowEnabled();
    if (IsWindow() && !m_endRequested) {
        if (disableOwner) owner->EnableWindow(FALSE);
        // Placed by the program neither in the template nor while it set up.
        if (tmpl->x == 0 && tmpl->y == 0 && !movedDuringInit) CenterWindow();
        RunModalLoop(*this);
    }

    // The owner is enabled before this window goes, so that it becomes the
    // active window again rather than some other program's.
    if (disableOwner && owner->IsWindow()) owner->EnableWindow(TRUE);
    if (IsWindow()) HideModalWindow(*this);
    if (owner && owner->IsWindow()) ReturnToOwner(*owner, *this);
    DestroyWindow();
    return m_modalResult;
}

void CDialog::EndDialog(int nResult) {
    m_modalResult = nResult;
    m_endRequested = true;
    WakeModalLoop(*this);
}

UINT CDialog::GetDefID() const {
    if (IsWindow()) return LiveDefaultCommand(*this);
    const DialogTemplate* tmpl = AfxFindDialogTemplate(m_nIDTemplate);
    return tmpl ? DefaultCommandOf(*tmpl) : IDOK;
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode) {
    if (CWnd::OnCmdMsg(nID, nCode)) return TRUE;
    // Commands (not control notifications, not system commands) go on to the
    // application object.
    if (nCode != static_cast<int>(CN_COMMAND) || nID < 0x8000 || nID >= 0xF000) return FALSE;
    CWinApp* app = AfxGetApp();
    return app != nullptr && app->OnCmdMsg(nID, nCode);
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) {
    return OnInitDialog();
}

LRESULT CDialog::OnCommandHelp(WPARAM, LPARAM lParam) {
    return lParam != 0 ? lParam : static_cast<LRESULT>(m_nIDHelp);
}

// The dialog manager's answer to WM_CLOSE is IDCANCEL, unless a Cancel
// button is there and disabled (where Enter does nothing either).
LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_CLOSE) return CWnd::DefWindowProc(message, wParam, lParam);
    const std::optional<DialogItemState> cancel = DialogItemStateOf(*this, IDCANCEL);
    if (!cancel || cancel->enabled)
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), cancel ? cancel->handle : 0);
    return 0;
}

bool ModalRunEnded(const CDialog& dialog) {
    return dialog.m_endRequested;
}

std::vector<CDialog*> RunningModalDialogs() {
    return ModalStack();
}

CWnd* InnermostModalDialog() {
    return ModalStack().empty() ? nullptr : ModalStack().back();
}

}  // namespace ampliq::platform
