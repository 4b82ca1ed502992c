// The shared GUI fixture itself: a test that leaves a modal dialog or a
// message box open fails, and the run goes on.
#include <gtest/gtest-spi.h>

#include "platform_fixture.h"

namespace ampliq::testing {
namespace {

using namespace platform;

class WatchdogTest : public PlatformTest {
  protected:
    WatchdogTest() { watchdog = std::chrono::milliseconds(300); }

    static int LeaveDialogOpen() {
        ProbeDlg dlg;
        return dlg.DoModal();
    }

    static int LeaveNestedDialogsOpen() {
        ProbeDlg outer;
        int inner = 0;
        QTimer::singleShot(0, [&] {
            ProbeDlg dlg(kDefaultDialog, &outer);
            inner = dlg.DoModal();
        });
        return outer.DoModal() * 10 + inner;
    }

    static int LeaveMessageBoxOpen() { return AfxMessageBox("Nobody answers this."); }
};

TEST_F(WatchdogTest, EndsADialogLeftOpenAndFailsTheTest) {
    static int result = 0;
    EXPECT_NONFATAL_FAILURE(result = LeaveDialogOpen(), "was left open");
    EXPECT_EQ(result, -1);
}

TEST_F(WatchdogTest, EndsNestedDialogsInnermostFirst) {
    static int result = 0;
    EXPECT_NONFATAL_FAILURE(result = LeaveNestedDialogsOpen(), "was left open");
    EXPECT_EQ(result, -11);
    EXPECT_TRUE(RunningModalDialogs().empty());
}

TEST_F(WatchdogTest, ClosesAMessageBoxLeftOpen) {
    EXPECT_NONFATAL_FAILURE(LeaveMessageBoxOpen(), "was left open");
}

}  // namespace
}  // namespace ampliq::testing
