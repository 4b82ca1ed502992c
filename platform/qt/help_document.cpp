#include "platform/qt/help_document.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QUrl>

namespace ampliq::platform {
namespace {

// The picture in a data: URL; null when it is none or too large.
QImage DataImage(const QUrl& name) {
    if (name.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) != 0) return {};
    const QByteArray url = name.toEncoded();
    const qsizetype comma = url.indexOf(',');
    if (comma < 0) return {};
    const QByteArray header = url.left(comma);
    const QByteArray payload = url.mid(comma + 1);
    QByteArray bytes = header.endsWith(";base64")
                           ? QByteArray::fromBase64(QByteArray::fromPercentEncoding(payload))
                           : QByteArray::fromPercentEncoding(payload);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > HelpDocument::kMaxImageSide ||
        size.height() > HelpDocument::kMaxImageSide) {
        return {};
    }
    return reader.read();
}

}  // namespace

QVariant HelpDocument::loadResource(int type, const QUrl& name) {
    QVariant answer;
    if (type == ImageResource) {
        QImage image = DataImage(name);
        if (image.isNull()) {
            // An empty answer would make the document look for a file.
            image = QImage(1, 1, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
        }
        answer = image;
    } else if (type == StyleSheetResource) {
        answer = QString();
    } else {
        answer = QByteArray();
    }
    addResource(type, name, answer);
    return answer;
}

}  // namespace ampliq::platform
