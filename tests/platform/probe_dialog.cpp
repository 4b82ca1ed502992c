/*
 * Connects messages to the recording handlers of the test dialog and the test application. Each
 * class has a constant table of entries, linked to its base class's map. The dialog's handlers
 * note what arrived, then run the hook a test has set or go on to the framework's own processing.
 */
#include "probe_dialog.h"

namespace ampliq::testing {

using namespace platform;

const MessageMap* ProbeDlg::GetMessageMap() const {
    static constexpr MessageEntry entries[] = {
        on::WmSysCommand<&ProbeDlg::OnSysCommand>(),
        on::WmPaint<&ProbeDlg::OnPaint>(),
        on::BnClicked<kClear, &ProbeDlg::OnClear>(),
        on::BnClicked<kGo, &ProbeDlg::OnGo>(),
        on::Notify<STN_CLICKED, kPicture, &ProbeDlg::OnPicture>(),
        on::BnClicked<kOtherButton, &ProbeDlg::OnOther>(),
        on::BnClicked<kDefaultButton, &ProbeDlg::OnDefault>(),
    };
    static constexpr MessageMap map{&CDialog::messageMap, entries};
    return &map;
}

BOOL ProbeDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Read before the hook runs, since the hook may show or move the window.
    visibleDuringInit = IsWindowVisible();
    log.push_back("OnInitDialog");
    if (onInit) onInit(*this);
    return initResult;
}

void ProbeDlg::OnSysCommand(UINT nID, LPARAM) {
    log.push_back("syscommand " + std::to_string(nID));
    // Recording does not swallow the command: it still takes its normal effect.
    Default();
}

void ProbeDlg::OnPaint() {
    ++paints;
    if (onPaint) {
        onPaint(*this);
    } else {
        Default();
    }
}

const MessageMap* TestApp::GetMessageMap() const {
    static constexpr MessageEntry entries[] = {
        on::Command<ID_HELP, &CWinApp::OnHelp>(),
        on::Command<kAppCommand, &TestApp::OnAppCommand>(),
        on::BnClicked<kAppControl, &TestApp::OnAppControl>(),
        on::Command<kAppSysCommand, &TestApp::OnAppSysCommand>(),
    };
    static constexpr MessageMap map{&CWinApp::messageMap, entries};
    return &map;
}

}  // namespace ampliq::testing
