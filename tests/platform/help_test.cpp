// The help engine and the help command: names derived from the executable,
// the help window at a topic, files that are missing or not files, a document
// that names other files, and F1 from a dialog through the application.
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

#include "probe_dialog.h"

namespace ampliq::testing {
namespace {

using namespace platform;

TEST(HelpPath, FromTheExecutablesPath) {
    struct Case {
        const char* exe;
        const char* help;
        const char* name;
    };
    const Case cases[] = {
        {"/opt/calc/C.EXE", "/opt/calc/C.HLP", "C"},
        {"/usr/bin/ampliq", "/usr/bin/ampliq.HLP", "ampliq"},
        // A dot in a directory name is no extension.
        {"/home/a.b/prog", "/home/a.b/prog.HLP", "prog"},
        {"/x/y.d/AMPLIQ.EXE", "/x/y.d/AMPLIQ.HLP", "AMPLIQ"},
        // The extension starts at the last dot.
        {"/x/calc.tar.gz", "/x/calc.tar.HLP", "calc.tar"},
        {"prog", "prog.HLP", "prog"},
        {"./prog.bin", "./prog.HLP", "prog"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HelpPathFromExecutable(c.exe), c.help) << c.exe;
        EXPECT_EQ(AppNameFromExecutable(c.exe), c.name) << c.exe;
    }
}

using AppInit = PlatformTest;

TEST_F(AppInit, NamesAndPathsFromTheExecutableUnlessANameIsGiven) {
    {
        TestApp app(nullptr);
        AfxWinInit(app, "/opt/calc/C.EXE");
        EXPECT_STREQ(app.m_pszAppName, "C");
        EXPECT_STREQ(app.m_pszExeName, "C");
        EXPECT_STREQ(app.m_pszHelpFilePath, "/opt/calc/C.HLP");
        EXPECT_STREQ(app.m_pszProfileName, "C.INI");
        EXPECT_EQ(AfxGetApp(), &app);
    }
    EXPECT_EQ(AfxGetApp(), nullptr) << "the application object unregisters itself";
    {
        TestApp app("Given");
        AfxWinInit(app, "/opt/calc/C.EXE");
        EXPECT_STREQ(app.m_pszAppName, "Given");
        EXPECT_STREQ(app.m_pszHelpFilePath, "/opt/calc/C.HLP");
    }
    {
        // A title in the resources names the application.
        static constexpr res::StringResource strings[] = {{AFX_IDS_APP_TITLE, "Titled"}};
        ScopedResourceSet titled{res::ResourceSet{{}, strings, {}, {}, nullptr}};
        TestApp app(nullptr);
        AfxWinInit(app, "/opt/calc/C.EXE");
        EXPECT_STREQ(app.m_pszAppName, "Titled");
    }
}

TEST_F(AppInit, Enable3dControlsStaticDoesNothingAndSucceeds) {
    TestApp app;
    EXPECT_EQ(app.Enable3dControlsStatic(), TRUE);
    EXPECT_EQ(app.Enable3dControlsStatic(), TRUE);
}

// A help file with topics far apart, so that showing one means scrolling.
QByteArray HelpDocument(const QString& extra = {}) {
    QString html = "<html><head><title>Probe Help</title></head><body>";
    for (int topic : {131072 + kProbeDialog, 131072 + kDefaultDialog, 131174}) {
        html += QString("<h2><a name=\"%1\">Topic %1</a></h2>").arg(topic);
        for (int i = 0; i < 80; ++i)
            html += QString("<p>Text %1 of topic %2.</p>").arg(i).arg(topic);
    }
    html += extra + "</body></html>";
    return html.toUtf8();
}

class HelpFiles : public PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_TRUE(dir.isValid());
    }

    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    static QTextBrowser* Browser() { return qobject_cast<QTextBrowser*>(HelpWindow()); }

    // The topic at the top of the help window, as the reader sees it.
    static QString TopicShown() {
        QTextBrowser* browser = Browser();
        if (browser == nullptr || !browser->isVisible()) return "no help window";
        QTextBlock block = browser->cursorForPosition(QPoint(4, 4)).block();
        for (; block.isValid(); block = block.previous()) {
            if (block.text().startsWith("Topic")) return block.text();
        }
        return "top";
    }

    QTemporaryDir dir;
};

TEST_F(HelpFiles, OpensTheHelpWindowAtTheTopic) {
    const QByteArray path = QFile::encodeName(Write("PROBE.HLP", HelpDocument()));
    EXPECT_TRUE(WinHelp(nullptr, path.constData(), HELP_CONTEXT, 131174));
    ASSERT_NE(Browser(), nullptr);
    EXPECT_TRUE(Browser()->isVisible());
    EXPECT_EQ(Browser()->windowTitle(), "Probe Help");
    EXPECT_EQ(TopicShown(), "Topic 131174");
    EXPECT_TRUE(WinHelp(nullptr, path.constData(), HELP_CONTEXT, 131072 + kDefaultDialog));
    EXPECT_EQ(TopicShown(), "Topic 131273");
    EXPECT_TRUE(WinHelp(nullptr, path.constData(), HELP_CONTENTS, 0));
    EXPECT_TRUE(WinHelp(nullptr, nullptr, HELP_QUIT, 0));
    EXPECT_EQ(HelpWindow(), nullptr);
}

TEST_F(HelpFiles, NoReadableFileIsAFailure) {
    const QByteArray missing = QFile::encodeName(dir.filePath("MISSING.HLP"));
    EXPECT_FALSE(WinHelp(nullptr, missing.constData(), HELP_CONTEXT, 131174));
    const QByteArray directory = QFile::encodeName(dir.path());
    EXPECT_FALSE(WinHelp(nullptr, directory.constData(), HELP_CONTEXT, 131174));
    EXPECT_FALSE(WinHelp(nullptr, nullptr, HELP_CONTEXT, 131174));
    EXPECT_FALSE(WinHelp(nullptr, "", HELP_CONTEXT, 131174));
    EXPECT_EQ(FindHelpFile(missing.constData()), "");
    EXPECT_EQ(HelpWindow(), nullptr);
}

TEST_F(HelpFiles, FollowsNoLinkOutOfTheDocumentAndLoadsNothingItNames) {
    Write("picture.png", QByteArray());
    const QString other = Write("other.html", "<html><body><p>Elsewhere</p></body></html>");
    const QByteArray path = QFile::encodeName(Write(
        "PROBE.HLP",
        HelpDocument("<p><img src=\"picture.png\"><a href=\"other.html\">other</a> <a href=\"" +
                     QUrl::fromLocalFile(other).toString() +
                     "\">file</a> <a href=\"https://example.org/\">web</a></p>")));
    ASSERT_TRUE(WinHelp(nullptr, path.constData(), HELP_CONTEXT, 131174));
    QTextBrowser* browser = Browser();
    ASSERT_NE(browser, nullptr);
    EXPECT_FALSE(browser->openExternalLinks());
    EXPECT_FALSE(browser->openLinks());
    EXPECT_FALSE(
        browser->document()->resource(QTextDocument::ImageResource, QUrl("picture.png")).isValid());
    const QString before = browser->toPlainText();
    for (const char* target : {"other.html", "https://example.org/"}) {
        emit browser->anchorClicked(QUrl(target));
        EXPECT_EQ(browser->toPlainText(), before) << target;
    }
    emit browser->anchorClicked(QUrl::fromLocalFile(other));
    EXPECT_EQ(browser->toPlainText(), before);
    // A link inside the document goes to its topic.
    emit browser->anchorClicked(QUrl(QString("#%1").arg(131072 + kProbeDialog)));
    EXPECT_EQ(TopicShown(), QString("Topic %1").arg(131072 + kProbeDialog));
}

class HelpCommand : public HelpFiles {
  protected:
    // The application as start-up leaves it, for an executable in `dir`.
    void StartApp(TestApp& app) {
        AfxWinInit(app, QFile::encodeName(dir.filePath("PROBE.EXE")).toStdString());
    }
};

TEST_F(HelpCommand, F1AsksTheFocusDialogForItsContextThroughTheApplication) {
    Write("PROBE.HLP", HelpDocument());
    TestApp app;
    StartApp(app);
    ProbeDlg calc;
    app.m_pMainWnd = &calc;
    RunModal(calc, [&](QWidget& window) {
        Key(Qt::Key_F1);
        EXPECT_EQ(TopicShown(), QString("Topic %1").arg(0x20000 + kProbeDialog));

        ProbeDlg about(kDefaultDialog);
        RunModal(about, [&](QWidget&) {
            Key(Qt::Key_F1);
            EXPECT_EQ(TopicShown(), QString("Topic %1").arg(0x20000 + kDefaultDialog));
            PostKey(Qt::Key_Escape, Qt::NoModifier, WidgetOf(about)->focusWidget());
        });
        EXPECT_TRUE(WaitActive(&window));
        PostKey(Qt::Key_Escape);
    });
}

TEST_F(HelpCommand, F1WithShiftCtrlOrAltDoesNothing) {
    Write("PROBE.HLP", HelpDocument());
    TestApp app;
    StartApp(app);
    ProbeDlg calc;
    app.m_pMainWnd = &calc;
    RunModal(calc, [&](QWidget&) {
        for (auto modifier : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
            Key(Qt::Key_F1, modifier);
            EXPECT_EQ(HelpWindow(), nullptr) << modifier;
        }
        EXPECT_EQ(calc.log.size(), 1u);
        PostKey(Qt::Key_Escape);
    });
}

TEST_F(HelpCommand, HelpThatCannotStartIsReportedWithTheApplicationsName) {
    TestApp app(nullptr);
    StartApp(app);  // no PROBE.HLP there
    ProbeDlg calc;
    app.m_pMainWnd = &calc;
    RunModal(calc, [&](QWidget& window) {
        QString text, caption;
        WhenMessageBox([&](QMessageBox& box) {
            text = box.text();
            caption = box.windowTitle();
            EXPECT_EQ(box.icon(), QMessageBox::Warning);
            EXPECT_EQ(box.standardButtons(), QMessageBox::Ok);
            PostKey(Qt::Key_Return, Qt::NoModifier, &box);
        });
        Key(Qt::Key_F1);
        EXPECT_EQ(text, "Failed to launch help.");
        EXPECT_EQ(caption, "PROBE");
        EXPECT_EQ(HelpWindow(), nullptr);
        EXPECT_TRUE(WaitActive(&window)) << "the dialog carries on";
        PostKey(Qt::Key_Escape);
    });
}

}  // namespace
}  // namespace ampliq::testing
