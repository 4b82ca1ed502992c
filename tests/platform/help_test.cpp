// The help engine and the help command: names derived from the executable,
// the help window at a topic, files that are missing or not files, a document
// that names other files or special files, files beyond the engine's limits,
// and F1 from a dialog through the application.
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <atomic>
#include <thread>

#include "help_fixture.h"
#include "platform/help/budget.h"
#include "platform/qt/help_document.h"

namespace ampliq::testing {
namespace {

using namespace platform;

// Each row feeds one path to both functions, so the file name and the application name are cut by
// the same rule. The directory stays in the help path and is dropped from the name. For
// "/x/calc.tar.gz" only ".gz" goes, giving "/x/calc.tar.HLP" and "calc.tar"; a path without an
// extension has ".HLP" appended.
TEST(HelpPathTest, FromTheExecutablesPath) {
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

using AppInitTest = PlatformTest;

TEST_F(AppInitTest, NamesAndPathsFromTheExecutableUnlessANameIsGiven) {
    {
        TestApp app(nullptr);
        AfxWinInit(app, "/opt/calc/C.EXE");
        EXPECT_STREQ(app.m_pszAppName, "C");
        EXPECT_STREQ(app.m_pszExeName, "C");
        EXPECT_STREQ(app.m_pszHelpFilePath, "/opt/calc/C.HLP");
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

// The second call shows that the result doesn't depend on being the first.
TEST_F(AppInitTest, Enable3dControlsStaticDoesNothingAndSucceeds) {
    TestApp app;
    EXPECT_EQ(app.Enable3dControlsStatic(), TRUE);
    EXPECT_EQ(app.Enable3dControlsStatic(), TRUE);
}

// One window serves the whole sequence: the first call creates it, the next ones move it to
// another topic, and HELP_QUIT removes it. The order matters, since the last check relies on the
// window having been there.
TEST_F(HelpFilesTest, OpensTheHelpWindowAtTheTopic) {
    const QByteArray path = QFile::encodeName(Write("PROBE.HLP", HelpDocument()));
    EXPECT_TRUE(WinHelp(nullptr, path.constData(), HELP_CONTEXT, 131174));
    ASSERT_NE(Browser(), nullptr);
    EXPECT_TRUE(HelpWindow()->isVisible());
    EXPECT_EQ(HelpWindow()->windowTitle(), "Probe Help");
    EXPECT_EQ(TopicShown(), "Topic 131174");
    // Help contexts for dialogs are 131072 (0x20000) plus the dialog's resource number. The topic
    // expected below, 131273, is thus dialog 201.
    EXPECT_TRUE(WinHelp(nullptr, path.constData(), HELP_CONTEXT, 131072 + kDefaultDialog));
    EXPECT_EQ(TopicShown(), "Topic 131273");
    EXPECT_TRUE(WinHelp(nullptr, path.constData(), HELP_CONTENTS, 0));
    // Quitting names no file, so the path may be null here, though a null path with HELP_CONTEXT
    // is a failure. The window must be gone by the time the call returns, as the next line looks
    // at once.
    EXPECT_TRUE(WinHelp(nullptr, nullptr, HELP_QUIT, 0));
    EXPECT_EQ(HelpWindow(), nullptr);
}

// Four kinds of unusable path go through the same call: a missing file, a directory, null and an
// empty string. The window is checked once at the end, so a window left behind by one of them
// would show there.
TEST_F(HelpFilesTest, NoReadableFileIsAFailure) {
    const QByteArray missing = QFile::encodeName(dir.filePath("MISSING.HLP"));
    EXPECT_FALSE(WinHelp(nullptr, missing.constData(), HELP_CONTEXT, 131174));
    // A directory exists, so a mere test for existence would let it through; the engine has to
    // find out that it is no file.
    const QByteArray directory = QFile::encodeName(dir.path());
    EXPECT_FALSE(WinHelp(nullptr, directory.constData(), HELP_CONTEXT, 131174));
    EXPECT_FALSE(WinHelp(nullptr, nullptr, HELP_CONTEXT, 131174));
    EXPECT_FALSE(WinHelp(nullptr, "", HELP_CONTEXT, 131174));
    EXPECT_EQ(FindHelpFile(missing.constData()), "");
    EXPECT_EQ(HelpWindow(), nullptr);
}

TEST_F(HelpFilesTest, FollowsNoLinkOutOfTheDocumentAndLoadsNothingItNames) {
    // The picture lies beside the help file, where a relative name would find it. If it does not
    // show, that is because it was refused and not because it was absent.
    Write("picture.png", Png(8, 8));
    const QString other = Write("other.html", "<html><body><p>Elsewhere</p></body></html>");
    const QByteArray path = QFile::encodeName(Write(
        "PROBE.HLP",
        HelpDocument("<p><img src=\"picture.png\"><a href=\"other.html\">other</a> <a href=\"" +
                     QUrl::fromLocalFile(other).toString() +
                     "\">file</a> <a href=\"https://example.org/\">web</a></p>")));
    ASSERT_TRUE(WinHelp(nullptr, path.constData(), HELP_CONTEXT, 131174));
    QTextBrowser* browser = Browser();
    ASSERT_NE(browser, nullptr);
    // With both properties off the browser follows no link by itself, which leaves each click to
    // the handler of anchorClicked. The test emits that signal directly and needs no mouse
    // position.
    EXPECT_FALSE(browser->openExternalLinks());
    EXPECT_FALSE(browser->openLinks());
    // Any size but 8x8 passes: a resource that holds no image converts to a null QImage, and a
    // placeholder has its own size.
    EXPECT_NE(qvariant_cast<QImage>(
                  browser->document()->resource(QTextDocument::ImageResource, QUrl("picture.png")))
                  .size(),
              QSize(8, 8));
    // The page's text serves as its fingerprint: had a link been followed, it would read
    // "Elsewhere".
    const QString before = browser->toPlainText();
    for (const char* target : {"other.html", "https://example.org/"}) {
        emit browser->anchorClicked(QUrl(target));
        EXPECT_EQ(browser->toPlainText(), before) << target;
    }
    emit browser->anchorClicked(QUrl::fromLocalFile(other));
    EXPECT_EQ(browser->toPlainText(), before);
    // A link inside the document goes to its topic.
    emit browser->anchorClicked(QUrl(QString("#%1").arg(131072 + kProbeDialog)));
    // This also proves that the handler is connected. Without it, the refusals above would pass
    // even if clicks were ignored altogether.
    EXPECT_EQ(TopicShown(), QString("Topic %1").arg(131072 + kProbeDialog));
}

// Reports what is opened in a folder: inotify's open events, read in-process.
class OpenWatch {
  public:
    // IN_NONBLOCK lets the reading loop in Opened end when the queue is empty; a blocking
    // descriptor would hang the test in the good case, where nothing was opened. Opens made before
    // the watch is added are not reported.
    explicit OpenWatch(const QString& folder) : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        EXPECT_GE(inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_OPEN), 0);
    }
    ~OpenWatch() { ::close(m_fd); }

    // Reading takes the events out of the kernel's queue, so a second call returns only what was
    // opened since the first.
    QStringList Opened() const {
        QStringList names;
        // The records are read in place through a cast, so the buffer needs the alignment of
        // inotify_event. Its size must hold at least one record with the longest file name, or the
        // read fails.
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = ::read(m_fd, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                // An event about the watched folder itself carries no name, and its len is 0.
                names << (event->len > 0 ? QString::fromUtf8(event->name) : "the folder");
                // Records vary in length: len counts the name with its padding of NULs, so it has
                // to be added to the fixed part. A 16-byte header with a len of 16 puts the next
                // record 32 bytes on.
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return names;
    }

  private:
    int m_fd;
};

// Special files that a reader must never open: a fifo (whose open blocks
// until a writer comes) and /dev/zero (which never ends). A thread notes any
// reader and lets it go, so that the test ends either way: it opens the fifo
// for writing, which succeeds only while a reader waits, and puts /dev/null
// in place of a descriptor of /dev/zero.
class SpecialFileTrap {
  public:
    explicit SpecialFileTrap(const QString& fifo) : m_fifo(QFile::encodeName(fifo)) {
        EXPECT_EQ(mkfifo(m_fifo.constData(), 0600), 0);
        // The thread starts last, when the fifo exists and the flags have their values, since it
        // uses both from its first round.
        m_thread = std::thread([this] {
            while (!m_stop) {
                // A non-blocking open for writing fails at once while the fifo has no reader. When
                // it succeeds, it also releases the reader blocked in its own open, and the close
                // then gives that reader the end of the file.
                if (const int fd = ::open(m_fifo.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                    fd >= 0) {
                    m_fifoOpened = true;
                    ::close(fd);
                }
                // Linux lists the process's open descriptors here as links named by number.
                // QDir::System is needed because a device such as /dev/zero does not count as a
                // regular file.
                const QDir fds("/proc/self/fd");
                for (const QString& name : fds.entryList(QDir::Files | QDir::System)) {
                    if (QFile::symLinkTarget(fds.filePath(name)) != "/dev/zero") continue;
                    // The flag is set before the descriptor is replaced, as afterwards no trace of
                    // /dev/zero is left to find.
                    m_zeroOpened = true;
                    // dup2 keeps the number that the reader holds, so its next read meets the end
                    // of /dev/null instead of more zeros. The descriptor opened here is only the
                    // source of the copy and is closed again.
                    const int null = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
                    ::dup2(null, name.toInt());
                    ::close(null);
                }
                // The pause keeps the polling cheap; it also adds about 2 ms to the time a caught
                // reader stays stuck.
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    }
    ~SpecialFileTrap() {
        // The flag must be set before the join, or the loop never ends and the join waits for
        // ever. After the join nothing uses the members any longer.
        m_stop = true;
        m_thread.join();
    }

    bool FifoOpened() const { return m_fifoOpened; }
    bool ZeroOpened() const { return m_zeroOpened; }

  private:
    QByteArray m_fifo;
    // Written by one thread and read by the other, hence atomic. Once a flag is true nothing
    // resets it, so the test may ask at the end about the whole run.
    std::atomic<bool> m_stop{false}, m_fifoOpened{false}, m_zeroOpened{false};
    std::thread m_thread;
};

// Three observers watch for different signs: OpenWatch for opens in the folder, the trap for the
// fifo and /dev/zero, and the document's resources for a picture that got through. The help file
// itself lies outside the watched folder, so reading it raises no event.
TEST_F(HelpFilesTest, OpensNothingThatTheFileNames) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("outside"));
    const QString outside = dir.filePath("outside") + '/';
    // Each picture has a name of its own, so a failure message tells which reference was followed.
    for (const char* name :
         {"absolute.png", "relative.png", "url.png", "table.png", "cell.png", "styled.png"}) {
        Write(QString("outside/") + name, Png(8, 8));
    }
    Write("outside/sheet.css", "p { color: red; }");
    Write("outside/imported.css", "p { color: red; }");
    // The trap has to be set before the help opens; a reader of the fifo or of /dev/zero would
    // otherwise never come back.
    SpecialFileTrap trap(outside + "fifo");
    const QString relative = QDir::current().relativeFilePath(outside);
    const QByteArray path = QFile::encodeName(Write(
        "PROBE.HLP",
        HelpDocument(
            "<link rel=\"stylesheet\" href=\"" + outside + "sheet.css\">" +
            "<style>@import url(\"" + outside + "imported.css\");</style>" + "<p><img src=\"" +
            outside + "absolute.png\"><img src=\"" + relative + "relative.png\"><img src=\"" +
            QUrl::fromLocalFile(outside + "url.png").toString() + "\"></p><table background=\"" +
            outside + "table.png\"><tr><td background=\"" + outside +
            "cell.png\">cell</td></tr></table><p style=\"background-image: url(" + outside +
            "styled.png)\">styled</p><p><img src=\"" + outside +
            "fifo\"><img src=\"/dev/zero\"></p>")));
    // The watch starts only now because writing the files above opened them too. The trap's
    // attempts on the fifo without a reader fail, and a failed open is no event.
    const OpenWatch watch(outside);

    ASSERT_TRUE(WinHelp(nullptr, path.constData(), HELP_CONTEXT, 131174));
    // Laid out and painted on the screen and on paper, where pictures are
    // drawn.
    QScrollBar* scroll = Browser()->verticalScrollBar();
    // Moving to the end brings the bottom of the document into view, so the grab below paints that
    // part.
    scroll->setValue(scroll->maximum());
    HelpWindow()->grab();
    // The mark at the start of a PDF shows that printing produced output; without it the checks
    // below would say nothing about paper.
    ASSERT_TRUE(PrintTopicToPdf().startsWith("%PDF"));

    // As the layout asks for each picture that the file names.
    for (const QString& name : {outside + "absolute.png", relative + "relative.png",
                                QUrl::fromLocalFile(outside + "url.png").toString(),
                                outside + "fifo", QString("/dev/zero")}) {
        const QVariant picture =
            Browser()->document()->resource(QTextDocument::ImageResource, QUrl(name));
        // A null image has width 0 and a placeholder may have 1, while each PNG written above is 8
        // wide.
        EXPECT_LE(qvariant_cast<QImage>(picture).width(), 1) << name.toStdString();
    }

    // The names are joined so that a failure lists what was opened.
    EXPECT_EQ(watch.Opened().join(", ").toStdString(), "");
    EXPECT_FALSE(trap.FifoOpened());
    EXPECT_FALSE(trap.ZeroOpened());
}

// Only a PNG within the side limit by its own header shows; an icon that
// says 16x16 around a larger PNG, or a PNG too wide, shows its alternative
// text.
TEST_F(HelpFilesTest, ShowsPicturesEmbeddedInTheFileUpToALimit) {
    const auto dataUrl = [](const char* type, const QByteArray& bytes) {
        return "data:" + QString(type) + ";base64," + QString::fromLatin1(bytes.toBase64());
    };
    const QByteArray big = Png(3000, 3000);
    // The length is given because the literal holds NULs, and the first of them would end a plain
    // C string.
    QByteArray icon("\0\0\1\0\1\0\x10\x10\0\0\1\0\x20\0", 14);
    // The two values complete the header: the size of the PNG and where it starts. The 14 bytes
    // above and two numbers of 4 bytes make 22, so the picture follows directly.
    for (quint32 value : {quint32(big.size()), quint32(22)}) {
        // Low byte first: 22 is written as the bytes 0x16, 0, 0, 0.
        for (int i = 0; i < 4; ++i) icon += char((value >> (8 * i)) & 0xff);
    }
    icon += big;
    const QByteArray path = QFile::encodeName(
        Write("PROBE.HLP",
              HelpDocument("<p><img src=\"" + dataUrl("image/png", Png(8, 8)) +
                           "\" alt=\"small\">" + "<img src=\"" + dataUrl("image/x-icon", icon) +
                           "\" alt=\"[icon]\">" + "<img src=\"" +
                           dataUrl("image/png", Png(platform::kMaxHelpPictureSide + 1, 1)) +
                           "\" alt=\"[wide]\"></p>")));
    ASSERT_TRUE(WinHelp(nullptr, path.constData(), HELP_CONTEXT, 131174));
    HelpWindow()->grab();
    const auto shown = [&](const QString& url) {
        return qvariant_cast<QImage>(
                   Browser()->document()->resource(QTextDocument::ImageResource, QUrl(url)))
            .size();
    };
    // Embedded pictures are stored as "picture:" and a number, counted from 0 in the order of
    // their img elements.
    EXPECT_EQ(shown("picture:0"), QSize(8, 8));
    // The refused icon's place holds a single pixel, so neither the size it claims nor the
    // 3000x3000 PNG inside it came through.
    EXPECT_EQ(shown("picture:1"), QSize(1, 1));
    // The two texts stand side by side as their elements do.
    EXPECT_TRUE(Browser()->toPlainText().contains("[icon][wide]"));
}

// The files that hung or stalled the help window, and others like them:
// each opens a window whose document is laid out whole, no taller than the
// layout copes with (about 8.4 million pixels), or is the engine's failure.
TEST_F(HelpFilesTest, HostileFilesOpenWithinTheBudgetOrFail) {
    const auto dataUrl = [](const QByteArray& png) {
        return "data:image/png;base64," + QString::fromLatin1(png.toBase64());
    };
    const QString pixel = "<img src=\"" + dataUrl(Png(1, 1)) + "\" width=100000 height=100000>";
    struct Case {
        const char* what;
        QString html;
        bool opens;
    };
    const Case cases[] = {
        {"a line height of 100,000 px",
         "<p style=\"line-height:100000px\">" + QString("line<br>").repeated(90), true},
        {"font sizes up to 5,000 px",
         QString("<span style=\"font-size:5000px\">x</span>").repeated(5000), true},
        {"100 rows of a cell of colspan 100,000",
         "<table>" + QString("<tr><td colspan=\"100000\">x</td></tr>").repeated(100) + "</table>",
         true},
        {"floating pictures", QString("<img align=left src=x.png>text ").repeated(1000), true},
        {"pictures asked to be 100,000 px", pixel.repeated(60), true},
        {"1,000 pictures", pixel.repeated(1000), false},
        {"two pictures of 2048x2048",
         QString("<img src=\"" + dataUrl(Png(2048, 2048)) + "\">").repeated(2), false},
        {"a 50,000-letter word", "<p>" + QString(50000, 'x'), true},
        {"a 400,000-letter word", "<p>" + QString(400000, 'x'), false},
        {"a letter and 200,000 combining accents", "a" + QString(200000, QChar(0x301)), false},
        {"261,000 preformatted lines", "<pre>" + QString("\t\n").repeated(261000), false},
        {"a row of 1,000 cells", "<table><tr>" + QString("<td>w").repeated(1000), false},
        // The model flows a table in a cell as the cell's text and stops
        // indenting lists at a fixed depth, so that nesting costs nothing.
        {"3,000 nested tables", QString("<table><tr><td>").repeated(3000), true},
        {"20 nested tables", QString("<table><tr><td>").repeated(20), true},
        {"5 nested tables", QString("<table><tr><td>").repeated(5) + "x", true},
        {"65 nested b", QString("<b>").repeated(65) + "x", true},
        {"10,000 nested list items", QString("<ul><li>").repeated(10000), true},
        {"100,000 nested list items, over the size limit", QString("<ul><li>").repeated(100000),
         false},
        // Each run of a link once held and wrote its own copy of the target.
        {"one link of 32,758 runs",
         "<a href=\"#" + QString(4096, 't') + "\">" + QString("<b>x</b>y").repeated(32758), false},
        {"one link of 8,000 runs",
         "<a href=\"#" + QString(16384, 't') + "\">" + QString("<b>x</b>y").repeated(4000), true},
        {"131,000 line breaks", QString("<br>").repeated(131000), false},
        {"64 pictures with an alternative text of 8,000 letters",
         ("<img src=\"" + dataUrl(Png(1, 1)) + "\" alt=\"" + QString(8000, 'a') + "\">")
             .repeated(64),
         false},
        {"a letter and 711 Devanagari stress signs", "a" + QString(711, QChar(0x951)), false},
    };
    for (const Case& c : cases) {
        const QByteArray path = QFile::encodeName(Write("PROBE.HLP", HelpDocument(c.html)));
        EXPECT_EQ(WinHelp(nullptr, path.constData(), HELP_CONTEXT, 131174) != FALSE, c.opens)
            << c.what;
        if (c.opens && Browser() != nullptr) {
            EXPECT_LT(Browser()->document()->size().height(), 8e6) << c.what;
            EXPECT_EQ(TopicShown(), "Topic 131174") << c.what;
        }
        WinHelp(nullptr, nullptr, HELP_QUIT, 0);
    }
}

// The title is text within the budget, and no window system is handed more
// than a title bar shows.
TEST_F(HelpFilesTest, TheTitleIsTextWithinTheBudget) {
    struct Case {
        const char* what;
        QString title;
        bool opens;
        QString shown;
    };
    const Case cases[] = {
        {"524,000 letters", QString(524000, 'x'), true, QString(160, 'x')},
        {"a letter and 64,000 accents", "a" + QString(64000, QChar(0x301)), false, {}},
        {"controls and reordering characters",
         QString::fromUtf16(u"A\u202e\x01"
                            u"B\u2066C"),
         true, "ABC"},
    };
    for (const Case& c : cases) {
        const QString html = "<html><head><title>" + c.title +
                             "</title></head><body><h2><a name=\"131174\"></a>Topic 131174</h2>"
                             "</body></html>";
        const QByteArray path = QFile::encodeName(Write("PROBE.HLP", html.toUtf8()));
        EXPECT_EQ(WinHelp(nullptr, path.constData(), HELP_CONTEXT, 131174) != FALSE, c.opens)
            << c.what;
        if (c.opens && HelpWindow() != nullptr) {
            EXPECT_EQ(HelpWindow()->windowTitle(), c.shown) << c.what;
        }
        WinHelp(nullptr, nullptr, HELP_QUIT, 0);
    }
}

// Bytes this process has read so far.
qint64 BytesRead() {
    // The rchar count covers what read calls returned, even from the cache, so a file that was
    // just written still counts when it is read. Callers use the difference of two calls; -1
    // stands for a listing without that count.
    QFile io("/proc/self/io");
    EXPECT_TRUE(io.open(QIODevice::ReadOnly));
    for (const QByteArray& line : io.readAll().split('\n')) {
        // "rchar:" is 6 characters long, and trimming removes the space after it.
        if (line.startsWith("rchar:")) return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

// The size limit is the file's: one of exactly kMaxHelpFileBytes opens (here
// mostly a comment, which costs the budget nothing), one byte more does not.
TEST_F(HelpFilesTest, AFileOfTheSizeLimitOpensAndOneByteMoreDoesNot) {
    const QByteArray help = HelpDocument();
    for (const qsizetype size : {qsizetype(kMaxHelpFileBytes), qsizetype(kMaxHelpFileBytes) + 1}) {
        const QByteArray html = help + "<!--" + QByteArray(size - help.size() - 7, '-') + "-->";
        ASSERT_EQ(html.size(), size);
        const QByteArray path = QFile::encodeName(Write("PROBE.HLP", html));
        EXPECT_EQ(WinHelp(nullptr, path.constData(), HELP_CONTEXT, 131174) != FALSE,
                  size == qsizetype(kMaxHelpFileBytes))
            << size;
        WinHelp(nullptr, nullptr, HELP_QUIT, 0);
    }
}

TEST_F(HelpFilesTest, ALargeFileIsRefusedUnread) {
    // 50 MB, mostly a hole in the file: cheap to make, costly to read.
    const QString name = Write("PROBE.HLP", HelpDocument());
    QFile file(name);
    // 50 << 20 is 52,428,800 bytes. The file still begins with a sound document, so its size is
    // the only ground for refusing it.
    ASSERT_TRUE(file.resize(50 << 20));
    const qint64 before = BytesRead();
    EXPECT_FALSE(WinHelp(nullptr, QFile::encodeName(name).constData(), HELP_CONTEXT, 131174));
    // The allowance of 1,048,576 bytes, a fiftieth of the file, leaves room for other reads in
    // between, such as that of the counter itself.
    EXPECT_LT(BytesRead() - before, 1 << 20);
    EXPECT_EQ(HelpWindow(), nullptr);
}

class HelpCommandTest : public HelpFilesTest {
  protected:
    // The application as start-up leaves it, for an executable in `dir`.
    void StartApp(TestApp& app) {
        // These tests create no PROBE.EXE. Its path alone is what makes PROBE.HLP in the same
        // directory the help file.
        AfxWinInit(app, QFile::encodeName(dir.filePath("PROBE.EXE")).toStdString());
    }
};

// The second dialog runs inside the first one's callback, so both are open when F1 is pressed
// again. The topic must then be that of the dialog in front, not of the main window.
TEST_F(HelpCommandTest, F1AsksTheFocusDialogForItsContextThroughTheApplication) {
    Write("PROBE.HLP", HelpDocument());
    TestApp app;
    StartApp(app);
    ProbeDlg calc;
    app.m_pMainWnd = &calc;
    RunModal(calc, [&](QWidget& window) {
        Key(Qt::Key_F1);
        EXPECT_EQ(TopicShown(), QString("Topic %1").arg(0x20000 + kProbeDialog));

        ProbeDlg about(kDefaultDialog);
        RunModal(about, [&](QWidget& aboutWindow) {
            Key(Qt::Key_F1);
            EXPECT_EQ(TopicShown(), QString("Topic %1").arg(0x20000 + kDefaultDialog));
            // The help window is in front, where Escape would close it.
            HelpWindow()->close();
            aboutWindow.activateWindow();
            // A window becomes active some time after it is asked to, so the test waits before it
            // asks for the focus widget.
            ASSERT_TRUE(WaitActive(&aboutWindow));
            PostKey(Qt::Key_Escape, Qt::NoModifier, WidgetOf(about)->focusWidget());
        });
        // Escape below names no widget, so the outer dialog has to be active again first.
        EXPECT_TRUE(WaitActive(&window));
        PostKey(Qt::Key_Escape);
    });
}

TEST_F(HelpCommandTest, F1WithShiftCtrlOrAltDoesNothing) {
    // The help file is there, so a window that does not open can only be due to the modifier.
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
        // Had each of the three presses added an entry, the log would hold at least three.
        EXPECT_EQ(calc.log.size(), 1u);
        PostKey(Qt::Key_Escape);
    });
}

TEST_F(HelpCommandTest, HelpThatCannotStartIsReportedWithTheApplicationsName) {
    TestApp app(nullptr);
    StartApp(app);  // no PROBE.HLP there at first
    ProbeDlg calc;
    app.m_pMainWnd = &calc;
    RunModal(calc, [&](QWidget& window) {
        for (const char* why : {"no help file", "a help file beyond the limits"}) {
            QString text, caption;
            WhenMessageBox([&](QMessageBox& box) {
                text = box.text();
                caption = box.windowTitle();
                EXPECT_EQ(box.icon(), QMessageBox::Warning);
                EXPECT_EQ(box.standardButtons(), QMessageBox::Ok);
                PostKey(Qt::Key_Return, Qt::NoModifier, &box);
            });
            Key(Qt::Key_F1);
            EXPECT_EQ(text, "Failed to launch help.") << why;
            EXPECT_EQ(caption, "PROBE") << why;
            EXPECT_EQ(HelpWindow(), nullptr) << why;
            EXPECT_TRUE(WaitActive(&window)) << "the dialog carries on after " << why;
            Write("PROBE.HLP", HelpDocument("<table><tr>" + QString("<td>w").repeated(1000)));
        }
        PostKey(Qt::Key_Escape);
    });
}

}  // namespace
}  // namespace ampliq::testing
