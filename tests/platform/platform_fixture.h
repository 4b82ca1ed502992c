// The Qt backend's tests of the framework: the fixture that installs the test
// resources, and the widget behind a control.
#pragma once

#include <QWidget>

#include "gui_fixture.h"
#include "platform/qt/system_menu.h"
#include "platform/qt/test_access.h"
#include "probe_dialog.h"

namespace ampliq::testing {

class PlatformTest : public GuiTest {
  protected:
    platform::ScopedResourceSet resources{TestResources()};
};

// The control's widget, failing the test when there is none.
QWidget* Item(const platform::CWnd& wnd, int id);

}  // namespace ampliq::testing
