// Renders the calculator (after the worked examples 3 and 4) and the About
// box to PNG files in the build tree, to look at: screenshots/calculator.png
// and screenshots/about.png.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>

#include "res/resource.h"
#include "ui/about_box.h"
#include "ui/level_calc_dlg.h"
#include "ui_fixture.h"

namespace ampliq {
namespace {

using namespace platform;
using testing::UiTest;
using testing::WaitFor;

using RenderWindowsTest = UiTest;

QString ScreenshotPath(const char* name) {
    QDir().mkpath(QStringLiteral(AMPLIQ_SCREENSHOT_DIR));
    return QStringLiteral(AMPLIQ_SCREENSHOT_DIR "/%1").arg(QLatin1String(name));
}

void Save(QWidget* window, const char* name) {
    const QImage image = window->grab().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(ScreenshotPath(name))) << name;
}

TEST_F(RenderWindowsTest, CalculatorAndAboutBox) {
    CLevelCalcDlg dlg;
    RunMain(dlg, [&] {
        for (const auto& [id, text] : {std::pair{res::IDC_RIN, "50"}, {res::IDC_PIN, "-10"}}) {
            Type(Item(dlg, id), text);
        }
        Click(Item(dlg, res::IDC_GO_PIN));
        for (const auto& [id, text] : {std::pair{res::IDC_ROUT, "1k"}, {res::IDC_VOUT, "2"}}) {
            Type(Item(dlg, id), text);
        }
        Click(Item(dlg, res::IDC_GO_VOUT));
        Key(Qt::Key_Tab);  // on to the last Go, then round to "Close"
        Key(Qt::Key_Tab);
        Save(Widget(dlg), "calculator.png");

        WhenNextModalOpens([](CDialog& about) {
            Save(Widget(about), "about.png");
            Key(Qt::Key_Escape);
        });
        dlg.SendMessage(WM_SYSCOMMAND, res::ID_SYS_ABOUT);
        WaitFor([&] { return QApplication::activeWindow() == Widget(dlg); });
        Key(Qt::Key_Escape);
    });
}

}  // namespace
}  // namespace ampliq
