// main() of GUI test programs: every test runs inside one QApplication on
// the offscreen platform, so no display is needed.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/qt/test_access.h"
#include "platform/win_app.h"

namespace {

QtMessageHandler qtHandler = nullptr;

// The offscreen platform cannot raise windows or grab the keyboard for a popup
// and says so each time; that is noise, not news.
void FilterMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("This plugin does not support"))) return;
    qtHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests (CTest's discovery) needs no windowing system.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

    qputenv("QT_QPA_PLATFORM", "offscreen");
    qtHandler = qInstallMessageHandler(FilterMessages);
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);
    const int result = RUN_ALL_TESTS();
    ampliq::platform::AfxWinTerm();
    return result;
}
