/*
 * Puts an accessible name, description and tooltip on the Qt widget behind a dialog's control,
 * each converted from ISO 8859-1 to QString first.
 */
#include "platform/control_hints.h"

#include <QString>
#include <QWidget>

#include "platform/qt_bridge.h"

namespace ampliq::platform {
namespace {

QString Latin1(std::string_view text) {
    // The length is passed because a string_view need not end in a NUL.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void SetDlgItemHints(CWnd& dialog, int nID, std::string_view accessibleName,
                     std::string_view accessibleDescription, std::string_view toolTip) {
    QWidget* control = DialogItemOf(dialog, nID);
    if (control == nullptr) return;
    if (!accessibleName.empty()) control->setAccessibleName(Latin1(accessibleName));
    if (!accessibleDescription.empty())
        control->setAccessibleDescription(Latin1(accessibleDescription));
    if (!toolTip.empty()) control->setToolTip(Latin1(toolTip));
}

}  // namespace ampliq::platform
