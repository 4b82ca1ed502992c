// The framework's message boxes on Qt, run modally over their owner.
// Private to platform/.
#pragma once

#include <QString>

#include "platform/win_defs.h"

class QWidget;

namespace ampliq::platform {

// MB_* type: icon and buttons; the answer as IDOK, IDCANCEL, IDYES or IDNO.
int ShowMessageBox(QWidget* owner, const QString& text, const QString& caption, UINT type);

// The application's name as message box captions use it.
QString ApplicationName();

}  // namespace ampliq::platform
