#include "platform/help.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QStringDecoder>
#include <QTextBrowser>
#include <optional>
#include <string_view>

#include "platform/help_file_check.h"
#include "platform/qt/help_viewer.h"
#include "platform/qt/message_box.h"
#include "platform/qt/resources_qt.h"
#include "platform/qt/test_access.h"
#include "platform/win_app.h"

namespace ampliq::platform {
namespace {

// The help file's text when it is within the engine's limits.
// Its size is checked before it is read, and no more than the limit is read
// should it grow meanwhile.
std::optional<QString> ReadHelp(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > qint64(kMaxHelpFileBytes)) return {};
    const QByteArray bytes = file.read(qint64(kMaxHelpFileBytes) + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > qsizetype(kMaxHelpFileBytes)) {
        return {};
    }
    QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
    const QString text = decoder.isValid() ? decoder.decode(bytes) : QString::fromUtf8(bytes);
    const std::u16string_view view(reinterpret_cast<const char16_t*>(text.utf16()),
                                   static_cast<std::size_t>(text.size()));
    if (CheckHelpFile(view) != HelpFileFault::kNone) return std::nullopt;
    return text;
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
    const QString installed =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/") +
                        ApplicationName() + u'/' + QFileInfo(given).fileName());
    return IsReadableFile(installed) ? installed : QString();
}

}  // namespace

std::string FindHelpFile(const char* lpszHelp) {
    return QFile::encodeName(FindHelp(lpszHelp)).toStdString();
}

BOOL WinHelp(CWnd* pOwner, const char* lpszHelp, UINT uCommand, DWORD_PTR dwData) {
    if (uCommand == HELP_QUIT) {
        delete TheHelpViewer();
        return TRUE;
    }
    if (uCommand != HELP_CONTEXT && uCommand != HELP_CONTENTS) return FALSE;

    const QString path = FindHelp(lpszHelp);
    if (path.isEmpty()) return FALSE;
    const std::optional<QString> html = ReadHelp(path);
    if (!html) return FALSE;

    if (!TheHelpViewer()) TheHelpViewer() = new HelpViewer;
    HelpViewer* viewer = TheHelpViewer();
    viewer->SetHtml(*html);
    const QString title = viewer->Browser()->documentTitle();
    viewer->setWindowTitle(title.isEmpty() ? ApplicationName() + QStringLiteral(" Help") : title);
    viewer->Present(pOwner != nullptr ? WidgetOf(*pOwner) : nullptr);
    // After showing: the topic is scrolled to in the laid-out document.
    viewer->ShowTopic(uCommand == HELP_CONTEXT ? QString::number(dwData) : QString());
    return TRUE;
}

}  // namespace ampliq::platform
