/*
 * Finds an HTML help file, reads it whole and shows it in one shared browser window. WinHelp
 * resolves the path, decodes the bytes and fills the window, and scrolls to a topic last. The
 * window is held in a function-local QPointer that WinHelp, HelpWindow and AfxWinTerm share, so a
 * deleted window reads as null and the next request creates another.
 */
#include "platform/help.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QUrl>

#include "platform/qt_bridge.h"
#include "platform/win_app.h"
#include "platform/window_state.h"

namespace ampliq::platform {
namespace {

// Shows the document and nothing else: no images, style sheets or other
// files that it names, and no link that leaves it.
class HelpBrowser : public QTextBrowser {
  public:
    HelpBrowser() {
        setOpenLinks(false);
        setOpenExternalLinks(false);
        connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
            // Only a bare fragment passes: "#12" scrolls, while "other.htm#12" has a path and is
            // ignored.
            if (url.scheme().isEmpty() && url.path().isEmpty() && url.hasFragment()) {
                scrollToAnchor(url.fragment());
            }
        });
        resize(640, 480);
    }

    // An empty result for every name. The document itself comes in through setHtml, so it does not
    // need this call.
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

QPointer<HelpBrowser>& Browser() {
    static QPointer<HelpBrowser> browser;
    return browser;
}

bool IsReadableFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile()) return false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}

QString FindHelp(const char* lpszHelp) {
    if (lpszHelp == nullptr || *lpszHelp == '\0') return {};
    const QString given = QFile::decodeName(lpszHelp);
    if (IsReadableFile(given)) return given;
    // An installed copy keeps its help in the shared data folder.
    if (QCoreApplication::instance() == nullptr) return {};
    // With the program in /opt/x/bin, "docs/C.HLP" becomes /opt/x/share/<name>/C.HLP: the folder
    // part of the given path is dropped.
    const QString installed =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/") +
                        ApplicationName() + u'/' + QFileInfo(given).fileName());
    return IsReadableFile(installed) ? installed : QString();
}

}  // namespace

std::string FindHelpFile(const char* lpszHelp) {
    return QFile::encodeName(FindHelp(lpszHelp)).toStdString();
}

BOOL WinHelp(CWnd*, const char* lpszHelp, UINT uCommand, DWORD_PTR dwData) {
    if (uCommand == HELP_QUIT) {
        // Deleting null does nothing, so HELP_QUIT succeeds without a window too.
        delete Browser();
        return TRUE;
    }
    if (uCommand != HELP_CONTEXT && uCommand != HELP_CONTENTS) return FALSE;

    const QString path = FindHelp(lpszHelp);
    if (path.isEmpty()) return FALSE;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return FALSE;
    const QByteArray bytes = file.readAll();
    // readAll returns what it got even after a failure; only error() tells a partial read from a
    // whole one.
    if (file.error() != QFileDevice::NoError) return FALSE;

    // Created without a parent, so it stays until HELP_QUIT or AfxWinTerm deletes it.
    if (!Browser()) Browser() = new HelpBrowser;
    HelpBrowser* browser = Browser();
    QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
    // The decoder is invalid when the document names an encoding Qt cannot decode; the bytes are
    // then taken as UTF-8.
    browser->setHtml(decoder.isValid() ? decoder.decode(bytes) : QString::fromUtf8(bytes));
    const QString title = browser->documentTitle();
    browser->setWindowTitle(title.isEmpty() ? ApplicationName() + QStringLiteral(" Help") : title);
    browser->show();
    browser->raise();
    browser->activateWindow();
    // After showing: the topic is scrolled to in the laid-out document.
    if (uCommand == HELP_CONTEXT) browser->scrollToAnchor(QString::number(dwData));
    return TRUE;
}

QWidget* HelpWindow() {
    return Browser();
}

void AfxWinTerm() {
    delete Browser();
    // Windows destroyed from their own handlers are deleted later; now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace ampliq::platform
