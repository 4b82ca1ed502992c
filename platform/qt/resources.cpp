// Resource images as Qt images: icons at the sizes the system asks for and
// the pictures of bitmap controls.
#include "platform/resources.h"

#include <png.h>

#include <QImage>
#include <QPixmap>
#include <cstdlib>
#include <future>
#include <map>
#include <memory>
#include <system_error>
#include <utility>

#include "platform/common/backend.h"
#include "platform/common/resource_lookup.h"
#include "platform/qt/resources_qt.h"
#include "platform/qt/text.h"
#include "platform/qt/window_state.h"

namespace ampliq::platform {
namespace {

QImage Decode(QByteArrayView png) {
    return DecodePng(
        {reinterpret_cast<const unsigned char*>(png.data()), static_cast<std::size_t>(png.size())});
}

}  // namespace

QImage DecodePng(std::span<const unsigned char> png) {
    // libpng itself rather than Qt's image reader, which loads and asks every
    // image format plugin of the system first.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return {};
    const bool opaque = (image.format & PNG_FORMAT_FLAG_ALPHA) == 0;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    image.format = PNG_FORMAT_BGRA;  // QImage's 0xAARRGGBB in memory
#else
    image.format = PNG_FORMAT_ARGB;
#endif
    // As Qt's reader gives them: without alpha where the file has none.
    QImage decoded(static_cast<int>(image.width), static_cast<int>(image.height),
                   opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    if (decoded.isNull() ||
        !png_image_finish_read(&image, nullptr, decoded.bits(),
                               static_cast<png_int_32>(decoded.bytesPerLine()), nullptr)) {
        png_image_free(&image);
        return {};
    }
    return decoded;
}

std::shared_ptr<IconHandle> MakeIconHandle(
    const std::vector<std::span<const unsigned char>>& images, std::size_t large,
    std::size_t small) {
    auto handle = std::make_shared<IconHandle>();
    handle->large = DecodePng(images[large]);
    handle->small = small == large ? handle->large : DecodePng(images[small]);
    if (handle->large.isNull() || handle->small.isNull()) return nullptr;
    // The large sizes are a good part of the start-up's work, and the window
    // needs them only when it is about to be shown.
    std::vector<QByteArray> files;
    for (std::span<const unsigned char> png : images)
        files.emplace_back(reinterpret_cast<const char*>(png.data()), qsizetype(png.size()));
    auto decode = [files = std::move(files)] {
        std::vector<QImage> decoded;
        for (const QByteArray& png : files) {
            // In the pixmaps' format, so that making them costs no conversion.
            if (QImage image = Decode(png); !image.isNull())
                decoded.push_back(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        }
        return decoded;
    };
    try {
        handle->decoding = std::async(std::launch::async, decode);
    } catch (const std::system_error&) {  // no thread to be had: when needed, then
        handle->decoding = std::async(std::launch::deferred, std::move(decode));
    }
    return handle;
}

const std::vector<QPixmap>& IconHandle::Sizes() const {
    if (decoding.valid()) {
        for (QImage& image : decoding.get()) sizes.push_back(QPixmap::fromImage(std::move(image)));
    }
    return sizes;
}

QImage LoadBitmapImage(UINT nIDResource) {
    const auto images = BitmapImages(nIDResource);
    return images.empty() ? QImage() : DecodePng(images.front());
}

QPixmap LoadBitmapPixmap(unsigned nID, double devicePixelRatio) {
    const QImage base = LoadBitmapImage(nID);
    if (base.isNull() || devicePixelRatio <= 1) return QPixmap::fromImage(base);
    for (std::span<const unsigned char> png : BitmapImages(nID)) {
        // Only the size tells the renditions apart.
        QImage image = DecodePng(png);
        if (image.size() != base.size() * 2) continue;
        double ratio = 2;
        if (devicePixelRatio < 2) {
            // Between the two (144 dpi): the 2x drawing brought down to the
            // screen's pixels stays sharp, where the 1x one stretched blurs.
            const int width = qRound(base.width() * devicePixelRatio);
            ratio = static_cast<double>(width) / base.width();
            image = image.scaled(width, qRound(base.height() * ratio), Qt::IgnoreAspectRatio,
                                 Qt::SmoothTransformation);
        }
        QPixmap pixmap = QPixmap::fromImage(image);
        pixmap.setDevicePixelRatio(ratio);
        return pixmap;
    }
    return QPixmap::fromImage(base);
}

QString FrameworkString(UINT id) {
    return FromLatin1(FrameworkText(id));
}

}  // namespace ampliq::platform
