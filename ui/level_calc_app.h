// The application object: runs the calculator as the main window, modally,
// and lets the program end when it closes. F1 reaches the help engine through
// its message map. The program has one instance, a global object (see
// ampliq_main.cpp).
#pragma once

#include "platform/framework.h"

namespace ampliq {

class CLevelCalcApp : public platform::CWinApp {
  public:
    CLevelCalcApp();
    ~CLevelCalcApp() override;
    const platform::MessageMap* GetMessageMap() const override;

    // Runs the calculator until it closes; FALSE: no message loop follows and
    // the program ends.
    platform::BOOL InitInstance() override;
};

}  // namespace ampliq
