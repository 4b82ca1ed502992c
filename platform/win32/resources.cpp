// Resource images (PNG) as icons and bitmaps: the system's icon loader reads
// PNG itself.
#include "platform/resources.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <span>
#include <tuple>
#include <utility>

#include "platform/common/backend.h"
#include "platform/common/resource_lookup.h"
#include "platform/win32/resources_win32.h"
#include "platform/win32/window_state.h"

namespace ampliq::platform {
namespace {

::HICON IconFromPng(std::span<const unsigned char> png, int width, int height) {
    return ::CreateIconFromResourceEx(const_cast<PBYTE>(png.data()), static_cast<DWORD>(png.size()),
                                      TRUE, 0x00030000, width, height, LR_DEFAULTCOLOR);
}

}  // namespace

std::shared_ptr<IconHandle> MakeIconHandle(
    const std::vector<std::span<const unsigned char>>& images, std::size_t large,
    std::size_t small) {
    const int largeSize = ::GetSystemMetrics(SM_CXICON);
    const int smallSize = ::GetSystemMetrics(SM_CXSMICON);
    auto handle = std::make_shared<IconHandle>();
    handle->large = IconFromPng(images[large], largeSize, largeSize);
    handle->small = IconFromPng(images[small], smallSize, smallSize);
    if (handle->large == nullptr || handle->small == nullptr) return nullptr;
    return handle;
}

HBITMAP LoadBitmapHandle(UINT nID, ::SIZE room) {
    static std::map<std::tuple<const void*, UINT, ::LONG, ::LONG>, HBITMAP> cache;
    const auto key = std::make_tuple(static_cast<const void*>(AfxGetResourceSet().bitmaps.data()),
                                     nID, room.cx, room.cy);
    if (auto found = cache.find(key); found != cache.end()) return found->second;

    const auto images = BitmapImages(nID);
    if (images.empty()) return nullptr;
    // The dialog grows with the system's DPI (its units follow the font), so
    // the picture does too, from the least rendition that needs no stretching.
    const PngSize base = PngSizeOf(images.front());
    PngSize size{ScaledToSystemDpi(base.width), ScaledToSystemDpi(base.height)};
    // The font's metrics need not follow the DPI (under Wine a place is 0.94
    // times the picture's height at 96 DPI, 0.89 at 192): the control shows
    // the picture centred and cuts off what does not fit. An eighth more
    // than the place costs only some of the margin that a picture keeps
    // round what it shows, and keeps it sharp; a larger one would lose what
    // it shows, so it is made smaller, whole, to fit.
    const auto tooLarge = [](int picture, ::LONG place) { return picture - picture / 8 > place; };
    if (room.cx > 0 && room.cy > 0 &&
        (tooLarge(size.width, room.cx) || tooLarge(size.height, room.cy))) {
        const double scale = std::min(static_cast<double>(room.cx) / size.width,
                                      static_cast<double>(room.cy) / size.height);
        size = {std::max(1, static_cast<int>(size.width * scale)),
                std::max(1, static_cast<int>(size.height * scale))};
    }
    std::span<const unsigned char> source = images.front();
    for (std::span<const unsigned char> image : images) {
        const int width = PngSizeOf(image).width;
        const int chosen = PngSizeOf(source).width;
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
