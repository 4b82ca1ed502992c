// Start-up as a real program meets it (the probe program, run as a copy
// under several names): names and help path from the executable, the command
// line ignored, the help file found beside an installed copy, the exit status.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct ProbeRun {
    int exitCode = -1;
    QMap<QString, QString> out;
};

// Runs the probe, copied to `relativePath` under `dir` (or in place).
ProbeRun RunProbe(const QStringList& arguments, const QTemporaryDir* dir = nullptr,
                  const QString& relativePath = {}) {
    QString program = QStringLiteral(AMPLIQ_STARTUP_PROBE);
    if (dir != nullptr) {
        const QString copy = dir->filePath(relativePath);
        QDir().mkpath(QFileInfo(copy).path());
        EXPECT_TRUE(QFile::copy(program, copy)) << copy.toStdString();
        QFile::setPermissions(copy, QFile::permissions(program));
        program = copy;
    }
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    ProbeRun run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        const int equals = line.indexOf('=');
        if (equals > 0)
            run.out[QString::fromUtf8(line.left(equals))] = QString::fromUtf8(line.mid(equals + 1));
    }
    return run;
}

TEST(StartupTest, NamesAndHelpPathComeFromTheExecutable) {
    struct Case {
        const char* path;  // where the copy runs, under a fresh directory
        const char* name;
        const char* help;  // relative to that directory
    };
    const Case cases[] = {
        {"bin/C.EXE", "C", "bin/C.HLP"},
        {"bin/noext", "noext", "bin/noext.HLP"},
        {"a.b/prog", "prog", "a.b/prog.HLP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const ProbeRun run = RunProbe({"report"}, &dir, c.path);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out["name"], c.name);
        EXPECT_EQ(run.out["exe"], c.name);
        EXPECT_EQ(run.out["help"], dir.filePath(c.help));
    }
}

TEST(StartupTest, CommandLineOptionsChangeNothing) {
    const ProbeRun plain = RunProbe({"report"});
    const ProbeRun options =
        RunProbe({"report", "-reverse", "-style", "windows", "--platform", "xcb"});
    EXPECT_EQ(plain.exitCode, 0);
    EXPECT_EQ(options.exitCode, 0);
    EXPECT_EQ(options.out["arguments"], "1") << "Qt sees the program's name only";
    EXPECT_EQ(options.out["rtl"], "0");
    EXPECT_EQ(options.out["style"], plain.out["style"]);
}

TEST(StartupTest, HelpBesideTheExecutableOrInItsSharedDataFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ProbeRun run = RunProbe({"help"}, &dir, "bin/prog");
    EXPECT_EQ(run.out["found"], "");
    EXPECT_EQ(run.out["winhelp"], "0");

    const QString installed = dir.filePath("share/prog/prog.HLP");
    QDir().mkpath(QFileInfo(installed).path());
    QFile file(installed);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html><body><a name=\"131174\">Topic</a></body></html>");
    file.close();
    QFile::remove(dir.filePath("bin/prog"));
    run = RunProbe({"help"}, &dir, "bin/prog");
    EXPECT_EQ(run.out["found"], installed);
    EXPECT_EQ(run.out["winhelp"], "1");

    // The file at the help path itself comes first.
    const QString beside = dir.filePath("bin/prog.HLP");
    ASSERT_TRUE(QFile::copy(installed, beside));
    QFile::remove(dir.filePath("bin/prog"));
    run = RunProbe({"help"}, &dir, "bin/prog");
    EXPECT_EQ(run.out["found"], beside);
}

TEST(StartupTest, ExitStatus) {
    // InitInstance FALSE: no message loop; ExitInstance's value, 0.
    EXPECT_EQ(RunProbe({"report"}).exitCode, 0);
    // The main window closes: its reference is cleared and the status is 0.
    const ProbeRun dialog = RunProbe({"dialog"});
    EXPECT_EQ(dialog.out["result"], "2");
    EXPECT_EQ(dialog.out["main"], "cleared");
    EXPECT_EQ(dialog.exitCode, 0);
    // InitInstance TRUE: the loop runs until a quit request, whose code is the status.
    EXPECT_EQ(RunProbe({"loop"}).exitCode, 7);
}

}  // namespace
