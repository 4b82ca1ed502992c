// A menu that the system shows itself (the Win32 system menu): CMenu appends
// its items there as well. Private to platform/.
#pragma once

#include "platform/wnd.h"

namespace ampliq::platform {

struct NativeMenu {
    virtual ~NativeMenu() = default;
    virtual bool Append(const CMenu::Item& item) = 0;
};

}  // namespace ampliq::platform
