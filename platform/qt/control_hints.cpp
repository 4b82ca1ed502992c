#include "platform/control_hints.h"

#include <QString>
#include <QWidget>

#include "platform/qt/test_access.h"
#include "platform/qt/text.h"

namespace ampliq::platform {

void SetDlgItemHints(CWnd& dialog, int nID, std::string_view accessibleName,
                     std::string_view accessibleDescription, std::string_view toolTip) {
    QWidget* control = DialogItemOf(dialog, nID);
    if (control == nullptr) return;
    if (!accessibleName.empty()) control->setAccessibleName(FromLatin1(accessibleName));
    if (!accessibleDescription.empty())
        control->setAccessibleDescription(FromLatin1(accessibleDescription));
    if (!toolTip.empty()) control->setToolTip(FromLatin1(toolTip));
}

}  // namespace ampliq::platform
