#include "platform/control_hints.h"

#include <QLabel>
#include <QString>
#include <QWidget>

#include "platform/qt/dialog_template.h"
#include "platform/qt/test_access.h"
#include "platform/qt/text.h"
#include "platform/qt/window_state.h"
#include "platform/qt/window_widget.h"

namespace ampliq::platform {

void SetDlgItemHints(CWnd& dialog, int nID, std::string_view accessibleName,
                     std::string_view accessibleDescription, std::string_view toolTip) {
    QWidget* control = DialogItemOf(dialog, nID);
    if (control == nullptr) return;
    if (!accessibleName.empty()) control->setAccessibleName(FromLatin1(accessibleName));
    if (!accessibleDescription.empty())
        control->setAccessibleDescription(FromLatin1(accessibleDescription));
    if (toolTip.empty()) return;
    // Qt reads a tooltip as the description where there is none: a tip that
    // only spells out the name would be announced twice, so the window shows
    // it itself (window_widget.cpp).
    const bool repeatsName = accessibleDescription.empty() && toolTip == accessibleName;
    control->setToolTip(repeatsName ? QString() : FromLatin1(toolTip));
    control->setProperty(kOwnToolTipProperty, repeatsName ? FromLatin1(toolTip) : QVariant());
}

void SetDlgItemLabel(CWnd& dialog, int nID, std::string_view label) {
    QWidget* control = DialogItemOf(dialog, nID);
    if (control == nullptr) return;
    const WindowState& state = WindowState::Of(dialog);
    for (std::size_t i = 0; i < state.controls.size(); ++i) {
        const WindowCore::Control& item = state.controls[i];
        if (item.kind != ControlKind::StaticText || item.text != label) continue;
        // The buddy is Qt's labelled-by relation; the label shows no
        // mnemonic, so it adds no shortcut.
        if (auto* widget = qobject_cast<QLabel*>(state.widgets[i].data()))
            widget->setBuddy(control);
        return;
    }
}

}  // namespace ampliq::platform
