/*
 * Answers the help document's resource requests from pictures decoded in advance, with an empty
 * answer for any other kind of resource.
 */
#include "platform/qt/help_document.h"

#include <QBuffer>
#include <QImageReader>
#include <QUrl>

#include "platform/help/html.h"

namespace ampliq::platform {
namespace {

QImage Decode(const HelpPicture& picture) {
    // The bytes are not copied: they stay the model's, which must outlive the read below.
    QByteArray bytes =
        QByteArray::fromRawData(picture.png.data(), static_cast<qsizetype>(picture.png.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.setDecideFormatFromContent(false);
    const QSize size(static_cast<int>(picture.width), static_cast<int>(picture.height));
    // The size in the PNG's own header is compared first, so a picture that disagrees with the
    // model is never decoded.
    if (reader.size() != size) return {};
    QImage image = reader.read();
    return image.size() == size ? image : QImage();
}

// A single transparent pixel, which is a valid image and yet shows nothing.
QImage Nothing() {
    QImage image(1, 1, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

}  // namespace

void HelpDocument::SetPictures(const HelpModel& model) {
    m_pictures.clear();
    for (const HelpPicture& picture : model.pictures) m_pictures.push_back(Decode(picture));
}

QVariant HelpDocument::loadResource(int type, const QUrl& name) {
    QVariant answer;
    if (type == ImageResource) {
        QImage image;
        for (std::size_t i = 0; i < m_pictures.size(); ++i) {
            if (name.toString() == QString::fromStdString(HelpPictureName(i)))
                image = m_pictures[i];
        }
        // An empty answer would make the document look for a file.
        answer = image.isNull() ? Nothing() : image;
    } else if (type == StyleSheetResource) {
        answer = QString();
    } else {
        answer = QByteArray();
    }
    // Kept under its name, so that the document does not ask for it again until it is cleared.
    addResource(type, name, answer);
    return answer;
}

}  // namespace ampliq::platform
