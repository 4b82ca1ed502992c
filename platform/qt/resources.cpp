// Resource images as Qt images: icons at the sizes the system asks for and
// the pictures of bitmap controls.
#include "platform/resources.h"

#include <QImage>
#include <QPixmap>
#include <cstdlib>
#include <map>
#include <memory>
#include <utility>

#include "platform/common/backend.h"
#include "platform/common/resource_lookup.h"
#include "platform/qt/resources_qt.h"
#include "platform/qt/text.h"
#include "platform/qt/window_state.h"

namespace ampliq::platform {
namespace {

QImage Decode(std::span<const unsigned char> png) {
    return QImage::fromData(png.data(), static_cast<int>(png.size()), "PNG");
}

}  // namespace

std::shared_ptr<IconHandle> MakeIconHandle(
    const std::vector<std::span<const unsigned char>>& images, std::size_t large,
    std::size_t small) {
    auto handle = std::make_shared<IconHandle>();
    handle->large = Decode(images[large]);
    handle->small = Decode(images[small]);
    if (handle->large.isNull() || handle->small.isNull()) return nullptr;
    for (std::span<const unsigned char> png : images) {
        if (QImage image = Decode(png); !image.isNull()) handle->sizes.push_back(std::move(image));
    }
    return handle;
}

QImage LoadBitmapImage(UINT nIDResource) {
    const auto images = BitmapImages(nIDResource);
    return images.empty() ? QImage() : Decode(images.front());
}

QPixmap LoadBitmapPixmap(unsigned nID, double devicePixelRatio) {
    const QImage base = LoadBitmapImage(nID);
    if (base.isNull() || devicePixelRatio <= 1) return QPixmap::fromImage(base);
    for (std::span<const unsigned char> png : BitmapImages(nID)) {
        // Only the size tells the renditions apart.
        QImage image = Decode(png);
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
