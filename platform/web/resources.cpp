// Resource images on the page: the PNGs themselves, which the browser
// decodes.
#include "platform/common/backend.h"
#include "platform/common/resource_lookup.h"
#include "platform/web/window_state.h"

namespace ampliq::platform {

std::shared_ptr<IconHandle> MakeIconHandle(
    const std::vector<std::span<const unsigned char>>& images, std::size_t large,
    std::size_t small) {
    if (PngSizeOf(images[large]).width == 0 || PngSizeOf(images[small]).width == 0) return nullptr;
    auto handle = std::make_shared<IconHandle>();
    handle->large = images[large];
    handle->small = images[small];
    return handle;
}

}  // namespace ampliq::platform
