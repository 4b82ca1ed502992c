// The system menu popup of the framework's windows on Qt (opened by
// WindowWidget::ShowSystemMenu). Private to platform/ and its tests.
#pragma once

class QWidget;

namespace ampliq::platform {

// The system menu popup while it is open, else null.
QWidget* OpenSystemMenu();

}  // namespace ampliq::platform
