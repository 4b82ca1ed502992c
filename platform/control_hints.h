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

// Tells assistive technology that the static text `label` (as the template
// gives it) labels control nID, where the system has such a relation (on
// Win32 a control's name says it already). Does nothing when either is
// missing.
void SetDlgItemLabel(CWnd& dialog, int nID, std::string_view label);

}  // namespace ampliq::platform
