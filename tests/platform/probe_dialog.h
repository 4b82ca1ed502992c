// A dialog for the framework's tests that records what reaches its handlers,
// and an application object that does the same; on any backend.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/framework.h"
#include "test_resources.h"

namespace ampliq::testing {

class ProbeDlg : public platform::CDialog {
  public:
    explicit ProbeDlg(int templateId = kProbeDialog, platform::CWnd* parent = nullptr)
        : CDialog(static_cast<platform::UINT>(templateId), parent) {}

    const platform::MessageMap* GetMessageMap() const override;

    // What reached the handlers, in order: "click 1013", "syscommand 61536", ...
    // (paints are counted apart: they come whenever Qt repaints).
    std::vector<std::string> log;
    int paints = 0;
    // OnInitDialog's answer, and work to do in it.
    platform::BOOL initResult = platform::TRUE;
    std::function<void(ProbeDlg&)> onInit;
    // Work to do in the WM_PAINT handler; null: default processing.
    std::function<void(ProbeDlg&)> onPaint;
    // Whether the window was visible when OnInitDialog ran.
    bool visibleDuringInit = true;

    using CDialog::Default;
    using CDialog::EndDialog;

  protected:
    platform::BOOL OnInitDialog() override;
    void OnSysCommand(platform::UINT nID, platform::LPARAM lParam);
    void OnPaint();
    void OnClear() { log.push_back("click " + std::to_string(kClear)); }
    void OnGo() { log.push_back("click " + std::to_string(kGo)); }
    void OnPicture() { log.push_back("click " + std::to_string(kPicture)); }
    void OnOther() { log.push_back("click " + std::to_string(kOtherButton)); }
    void OnDefault() { log.push_back("click " + std::to_string(kDefaultButton)); }
    void OnOK() override {
        log.push_back("OnOK");
        CDialog::OnOK();
    }
    void OnCancel() override {
        log.push_back("OnCancel");
        CDialog::OnCancel();
    }
};

// An application object for a test's lifetime, with a map that takes
// ID_HELP (to OnHelp) and two more numbers that record their arrival.
class TestApp : public platform::CWinApp {
  public:
    explicit TestApp(const char* name = "Probe") : CWinApp(name) {}
    const platform::MessageMap* GetMessageMap() const override;

    static constexpr platform::UINT kAppCommand = 0xE200;
    static constexpr platform::UINT kAppControl = 1099;       // a control number
    static constexpr platform::UINT kAppSysCommand = 0xF200;  // a system command number
    std::vector<std::string> log;

  private:
    void OnAppCommand() { log.push_back("app command"); }
    void OnAppControl() { log.push_back("app control"); }
    void OnAppSysCommand() { log.push_back("app system command"); }
};

}  // namespace ampliq::testing
