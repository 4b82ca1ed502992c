#include "ui/level_calc_app.h"

#include "ui/level_calc_dlg.h"

namespace ampliq {

using namespace platform;

const MessageMap* CLevelCalcApp::GetMessageMap() const {
    static constexpr MessageEntry entries[] = {
        on::Command<ID_HELP, &CWinApp::OnHelp>(),
    };
    static constexpr MessageMap map{&CWinApp::messageMap, entries};
    return &map;
}

// No name of our own: the framework takes the executable's file name.
CLevelCalcApp::CLevelCalcApp() : CWinApp(nullptr) {}

CLevelCalcApp::~CLevelCalcApp() = default;

BOOL CLevelCalcApp::InitInstance() {
    Enable3dControlsStatic();

    CLevelCalcDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    // Destroying the calculator's window has cleared m_pMainWnd.
    return FALSE;
}

}  // namespace ampliq
