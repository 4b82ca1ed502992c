// Resource images as Qt images: icons at the sizes the system asks for and
// the pictures of bitmap controls.
#include "platform/resources.h"

#include <QImage>
#include <QPixmap>
#include <cstdlib>
#include <map>
#include <memory>
#include <utility>

#include "platform/qt/bridge.h"
#include "platform/qt/resources_qt.h"
#include "platform/qt/text.h"
#include "platform/qt/window_state.h"
#include "platform/resource_lookup.h"

namespace ampliq::platform {
namespace {

QImage Decode(std::span<const unsigned char> png) {
    return QImage::fromData(png.data(), static_cast<int>(png.size()), "PNG");
}

// Of the images under one number, the one closest in width to `size`.
QImage Nearest(const std::vector<QImage>& images, int size) {
    const QImage* best = nullptr;
    for (const QImage& image : images) {
        if (best == nullptr || std::abs(image.width() - size) < std::abs(best->width() - size)) {
            best = &image;
        }
    }
    return best ? *best : QImage();
}

}  // namespace

HICON LoadIcon(UINT nIDResource) {
    // One handle per icon per resource set, kept for the life of the process,
    // so that handles stay valid however long the program holds them.
    static std::map<std::pair<const void*, UINT>, std::unique_ptr<IconHandle>> cache;
    const auto key =
        std::make_pair(static_cast<const void*>(AfxGetResourceSet().icons.data()), nIDResource);
    if (auto found = cache.find(key); found != cache.end()) return found->second.get();

    std::vector<QImage> images;
    for (std::span<const unsigned char> png : IconImages(nIDResource)) {
        if (QImage image = Decode(png); !image.isNull()) images.push_back(std::move(image));
    }
    if (images.empty()) return nullptr;
    auto handle = std::make_unique<IconHandle>();
    handle->large = Nearest(images, GetSystemMetrics(SM_CXICON));
    handle->small = Nearest(images, GetSystemMetrics(SM_CXSMICON));
    handle->sizes = std::move(images);
    return cache.emplace(key, std::move(handle)).first->second.get();
}

QImage LoadBitmapImage(UINT nIDResource) {
    const auto images = BitmapImages(nIDResource);
    return images.empty() ? QImage() : Decode(images.front());
}

QPixmap LoadBitmapPixmap(unsigned nID, double devicePixelRatio) {
    const QImage base = LoadBitmapImage(nID);
    if (base.isNull() || devicePixelRatio < 2) return QPixmap::fromImage(base);
    for (std::span<const unsigned char> png : BitmapImages(nID)) {
        // Only the size tells the renditions apart.
        if (QImage image = Decode(png); image.size() == base.size() * 2) {
            QPixmap pixmap = QPixmap::fromImage(image);
            pixmap.setDevicePixelRatio(2);
            return pixmap;
        }
    }
    return QPixmap::fromImage(base);
}

QString FrameworkString(UINT id) {
    return FromLatin1(FrameworkText(id));
}

}  // namespace ampliq::platform
