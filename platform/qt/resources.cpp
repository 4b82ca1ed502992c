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

namespace ampliq::platform {
namespace {

res::ResourceSet& Installed() {
    static res::ResourceSet resources;
    return resources;
}

QImage Decode(const res::ImageResource& image) {
    return QImage::fromData(image.png.data(), static_cast<int>(image.png.size()), "PNG");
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

void AfxSetResourceSet(const res::ResourceSet& resources) {
    Installed() = resources;
}

const res::ResourceSet& AfxGetResourceSet() {
    return Installed();
}

ScopedResourceSet::ScopedResourceSet(const res::ResourceSet& resources) : m_previous(Installed()) {
    Installed() = resources;
}

ScopedResourceSet::~ScopedResourceSet() {
    Installed() = m_previous;
}

const res::DialogTemplate* AfxFindDialogTemplate(UINT nIDTemplate) {
    for (const res::DialogTemplate& dialog : Installed().dialogs) {
        if (dialog.id == static_cast<int>(nIDTemplate)) return &dialog;
    }
    return nullptr;
}

std::string LoadString(UINT nID) {
    for (const res::StringResource& string : Installed().strings) {
        if (string.id == static_cast<int>(nID)) return ToLatin1(FromResource(string.text));
    }
    return {};
}

HICON LoadIcon(UINT nIDResource) {
    // One handle per icon per resource set, kept for the life of the process,
    // so that handles stay valid however long the program holds them.
    static std::map<std::pair<const void*, UINT>, std::unique_ptr<IconHandle>> cache;
    const auto& icons = Installed().icons;
    const auto key = std::make_pair(static_cast<const void*>(icons.data()), nIDResource);
    if (auto found = cache.find(key); found != cache.end()) return found->second.get();

    std::vector<QImage> images;
    for (const res::ImageResource& icon : icons) {
        if (icon.id != static_cast<int>(nIDResource)) continue;
        if (QImage image = Decode(icon); !image.isNull()) images.push_back(std::move(image));
    }
    if (images.empty()) return nullptr;
    auto handle = std::make_unique<IconHandle>();
    handle->large = Nearest(images, GetSystemMetrics(SM_CXICON));
    handle->small = Nearest(images, GetSystemMetrics(SM_CXSMICON));
    handle->sizes = std::move(images);
    return cache.emplace(key, std::move(handle)).first->second.get();
}

QImage LoadBitmapImage(UINT nIDResource) {
    for (const res::ImageResource& bitmap : Installed().bitmaps) {
        if (bitmap.id == static_cast<int>(nIDResource)) return Decode(bitmap);
    }
    return {};
}

QPixmap LoadBitmapPixmap(unsigned nID, double devicePixelRatio) {
    const QImage base = LoadBitmapImage(nID);
    if (base.isNull() || devicePixelRatio < 2) return QPixmap::fromImage(base);
    for (const res::ImageResource& bitmap : Installed().bitmaps) {
        if (bitmap.id != static_cast<int>(nID)) continue;
        // Only the size tells the renditions apart.
        if (QImage image = Decode(bitmap); image.size() == base.size() * 2) {
            QPixmap pixmap = QPixmap::fromImage(image);
            pixmap.setDevicePixelRatio(2);
            return pixmap;
        }
    }
    return QPixmap::fromImage(base);
}

QString FrameworkString(UINT id) {
    for (const res::StringResource& string : Installed().strings) {
        if (string.id == static_cast<int>(id) && !string.text.empty()) {
            return FromResource(string.text);
        }
    }
    switch (id) {
        case AFX_IDP_FAILED_TO_LAUNCH_HELP:
            return QStringLiteral("Failed to launch help.");
        default:
            return {};
    }
}

}  // namespace ampliq::platform
