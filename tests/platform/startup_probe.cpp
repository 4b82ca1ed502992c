// A program built on the framework's start-up, for startup_test.cpp: its
// first argument says what to do, and it reports on standard output what the
// framework made of the executable it runs as.
#include <QApplication>
#include <QStyle>
#include <QTimer>
#include <cstdio>
#include <string>

#include "platform/framework.h"
#include "platform/qt/test_access.h"
#include "test_resources.h"

namespace {

using namespace ampliq::platform;

std::string mode;

class ProbeApp : public CWinApp {
  public:
    BOOL InitInstance() override {
        std::printf("name=%s\nexe=%s\nhelp=%s\n", m_pszAppName, m_pszExeName, m_pszHelpFilePath);
        std::printf("arguments=%d\nrtl=%d\nstyle=%s\n",
                    static_cast<int>(QCoreApplication::arguments().size()),
                    QGuiApplication::isRightToLeft() ? 1 : 0,
                    QApplication::style()->name().toUtf8().constData());
        if (mode == "help") {
            std::printf("found=%s\n", FindHelpFile(m_pszHelpFilePath).c_str());
            std::printf("winhelp=%d\n", ampliq::platform::WinHelp(nullptr, m_pszHelpFilePath,
                                                                  HELP_CONTEXT, 131174));
        } else if (mode == "loop") {
            // The message loop runs until a quit request.
            QTimer::singleShot(0, [] { AfxPostQuitMessage(7); });
            return TRUE;
        } else if (mode == "dialog") {
            ScopedResourceSet resources{ampliq::testing::TestResources()};
            CDialog dlg(ampliq::testing::kProbeDialog);
            m_pMainWnd = &dlg;
            QTimer::singleShot(0, [&dlg] { dlg.EndDialog(IDCANCEL); });
            std::printf("result=%d\n", dlg.DoModal());
            std::printf("main=%s\n", m_pMainWnd == nullptr ? "cleared" : "set");
        }
        std::fflush(stdout);
        return FALSE;
    }
};

ProbeApp theApp;

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1) mode = argv[1];
    return AfxWinMain(argc, argv);
}
