// The About box: the program's name and version, its notice and licence, and
// where its source lives. Opened from the calculator's system menu.
#pragma once

#include "platform/framework.h"

namespace ampliq {

class CAboutBox : public platform::CDialog {
  public:
    CAboutBox();
    ~CAboutBox() override;
    const platform::MessageMap* GetMessageMap() const override;

  protected:
    platform::BOOL OnInitDialog() override;
    void DoDataExchange(platform::CDataExchange* pDX) override;
};

}  // namespace ampliq
