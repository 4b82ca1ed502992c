// The part of CDialog that needs no backend: its message map, the standard
// commands and the routing of commands on to the application.
#include "platform/dialog.h"

#include "platform/win_app.h"

namespace ampliq::platform {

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

}  // namespace ampliq::platform
