// What assistive technology and tooltips say about a dialog's control: its
// accessible name and description and its tooltip. Texts are ISO 8859-1 like
// every text of this interface; an empty text leaves that property as it was.
#pragma once

#include <string_view>

#include "platform/wnd.h"

namespace ampliq::platform {

// Does nothing when the window has no control nID.
void SetDlgItemHints(CWnd& dialog, int nID, std::string_view accessibleName,
                     std::string_view accessibleDescription, std::string_view toolTip);

}  // namespace ampliq::platform
