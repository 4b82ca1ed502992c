// The shared GUI fixture with the program's own resources installed, and the
// moves a user makes in the calculator and the About box: typing into a
// field, clicking a control.
#pragma once

#include <QWidget>
#include <functional>

#include "gui_fixture.h"
#include "platform/framework.h"
#include "platform/qt/test_access.h"

namespace ampliq::testing {

class UiTest : public GuiTest {
  protected:
    // From construction on, so that dialogs that are members of a test
    // already find their icon.
    UiTest();

  public:
    // Runs the dialog modally as the application's main window would run.
    int RunMain(platform::CDialog& dialog, const std::function<void()>& whileOpen);
    // Runs the dialog modally; whileOpen must end it.
    int Run(platform::CDialog& dialog, const std::function<void()>& whileOpen);
    // The next modal dialog that opens above the ones running now.
    static void WhenNextModalOpens(std::function<void(platform::CDialog&)> whenOpen);

    static QWidget* Widget(const platform::CWnd& wnd) { return platform::WidgetOf(wnd); }
    static QWidget* Item(const platform::CWnd& wnd, int id) {
        return platform::DialogItemOf(wnd, id);
    }
    // Clicks into the edit, selects all and types text (UTF-8) over it.
    static void Type(QWidget* edit, const char* text);
    static void Click(QWidget* widget);

  private:
    platform::ScopedResourceSet m_resources;
};

}  // namespace ampliq::testing
