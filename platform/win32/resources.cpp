// Resource images (PNG) as icons and bitmaps: the system's icon loader reads
// PNG itself.
#include "platform/resources.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <span>
#include <utility>

#include "platform/resource_lookup.h"
#include "platform/win32/resources_win32.h"
#include "platform/win32/window_state.h"

namespace ampliq::platform {
namespace {

struct PngSize {
    int width = 0;
    int height = 0;
};

// From the image header, which follows the 8-byte signature.
PngSize SizeOf(std::span<const unsigned char> png) {
    if (png.size() < 24) return {};
    auto at = [&](std::size_t i) {
        return static_cast<int>(png[i] << 24 | png[i + 1] << 16 | png[i + 2] << 8 | png[i + 3]);
    };
    return {at(16), at(20)};
}

::HICON IconFromPng(std::span<const unsigned char> png, int width, int height) {
    return ::CreateIconFromResourceEx(const_cast<PBYTE>(png.data()), static_cast<DWORD>(png.size()),
                                      TRUE, 0x00030000, width, height, LR_DEFAULTCOLOR);
}

// Of the images under one number, the one closest in width to `size`.
std::span<const unsigned char> Nearest(const std::vector<std::span<const unsigned char>>& images,
                                       int size) {
    std::span<const unsigned char> best;
    for (std::span<const unsigned char> image : images) {
        if (best.empty() ||
            std::abs(SizeOf(image).width - size) < std::abs(SizeOf(best).width - size)) {
            best = image;
        }
    }
    return best;
}

}  // namespace

HICON LoadIcon(UINT nIDResource) {
    // One handle per icon per resource set, kept for the life of the process.
    static std::map<std::pair<const void*, UINT>, std::unique_ptr<IconHandle>> cache;
    const auto key =
        std::make_pair(static_cast<const void*>(AfxGetResourceSet().icons.data()), nIDResource);
    if (auto found = cache.find(key); found != cache.end()) return found->second.get();

    const auto images = IconImages(nIDResource);
    if (images.empty()) return nullptr;
    auto handle = std::make_unique<IconHandle>();
    const int large = ::GetSystemMetrics(SM_CXICON);
    const int small = ::GetSystemMetrics(SM_CXSMICON);
    handle->large = IconFromPng(Nearest(images, large), large, large);
    handle->small = IconFromPng(Nearest(images, small), small, small);
    if (handle->large == nullptr || handle->small == nullptr) return nullptr;
    return cache.emplace(key, std::move(handle)).first->second.get();
}

HBITMAP LoadBitmapHandle(UINT nID) {
    static std::map<std::pair<const void*, UINT>, HBITMAP> cache;
    const auto key =
        std::make_pair(static_cast<const void*>(AfxGetResourceSet().bitmaps.data()), nID);
    if (auto found = cache.find(key); found != cache.end()) return found->second;

    const auto images = BitmapImages(nID);
    if (images.empty()) return nullptr;
    // The dialog grows with the system's DPI (its units follow the font), so
    // the picture does too, from the least rendition that needs no stretching.
    const PngSize base = SizeOf(images.front());
    const PngSize size{ScaledToSystemDpi(base.width), ScaledToSystemDpi(base.height)};
    std::span<const unsigned char> source = images.front();
    for (std::span<const unsigned char> image : images) {
        const int width = SizeOf(image).width;
        const int chosen = SizeOf(source).width;
        if (chosen < size.width ? width > chosen : width >= size.width && width < chosen)
            source = image;
    }
    ::HICON picture = IconFromPng(source, size.width, size.height);
    if (picture == nullptr) return nullptr;
    // Drawn once onto the face colour, so that any transparency shows the
    // dialog behind it as a static control's plain copy would not.
    const ::HDC screen = ::GetDC(nullptr);
    const ::HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, size.width, size.height);
    const HGDIOBJ previous = ::SelectObject(dc, bitmap);
    const ::RECT rect{0, 0, size.width, size.height};
    ::FillRect(dc, &rect, ::GetSysColorBrush(COLOR_BTNFACE));
    ::DrawIconEx(dc, 0, 0, picture, size.width, size.height, 0, nullptr, DI_NORMAL);
    ::SelectObject(dc, previous);
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
    ::DestroyIcon(picture);
    cache.emplace(key, bitmap);
    return bitmap;
}

}  // namespace ampliq::platform
