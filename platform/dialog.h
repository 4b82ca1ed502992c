// CDialog: a window made from a dialog template of the installed resources
// and run modally with its own loop. The framework's dialog manager gives it
// the usual keyboard: Tab and Shift+Tab over the tab stops in template order,
// Enter (the focused push button, else the default command), Escape
// (IDCANCEL), Space (the focused push button), Alt+Space and a right click
// on the background (the system menu), Alt+F4 (SC_CLOSE) and F1 (ID_HELP to
// the main window).
#pragma once

#include <vector>

#include "platform/wnd.h"

namespace ampliq::platform {

class CDialog : public CWnd {
  public:
    // Creates no window; pParentWnd is the owner (null: the main window, or
    // the dialog running modally at the time).
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Creates the window from the template, runs OnInitDialog, centres and
    // shows it, and runs it modally until EndDialog. The owner is disabled
    // meanwhile, then enabled and made active again. Returns the end code, or
    // -1 at once when the template is missing.
    virtual int DoModal();
    // Ends the modal run with nResult as DoModal's value.
    void EndDialog(int nResult);

    // Runs before the window is shown. Returns TRUE to have the dialog
    // manager put the focus on the first tab stop.
    virtual BOOL OnInitDialog();

    // The default command: the number of the BS_DEFPUSHBUTTON control, else
    // IDOK.
    UINT GetDefID() const;

    // The dialog's help context: HID_BASE_RESOURCE + the template number.
    UINT m_nIDHelp;

    const MessageMap* GetMessageMap() const override;
    static const MessageMap messageMap;

  protected:
    // IDOK: UpdateData(TRUE), then EndDialog(IDOK).
    virtual void OnOK();
    // IDCANCEL: EndDialog(IDCANCEL).
    virtual void OnCancel();

    BOOL OnCmdMsg(UINT nID, int nCode) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;

  private:
    LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);
    static const MessageEntry messageEntries[];

    friend bool ModalRunEnded(const CDialog& dialog);
    bool m_endRequested = false;
    int m_modalResult = -1;
};

// The dialogs running modally, outermost first.
std::vector<CDialog*> RunningModalDialogs();

}  // namespace ampliq::platform
