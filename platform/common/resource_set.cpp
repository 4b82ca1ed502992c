// The installed resource set and the lookups by number that need no backend,
// icons included: the choice of their sizes and their handles' cache.
#include <cstdlib>
#include <map>
#include <memory>
#include <utility>

#include "platform/common/backend.h"
#include "platform/common/resource_lookup.h"
#include "platform/resources.h"
#include "text/latin1.h"

namespace ampliq::platform {
namespace {

// Built on first use, so it can be called while other files' static objects are still being
// constructed.
res::ResourceSet& Installed() {
    static res::ResourceSet resources;
    return resources;
}

// The results are views of the encoded bytes, not copies, so they are usable only as long as the
// image data itself.
std::vector<std::span<const unsigned char>> ImagesOf(std::span<const res::ImageResource> images,
                                                     UINT nID) {
    std::vector<std::span<const unsigned char>> found;
    for (const res::ImageResource& image : images) {
        if (image.id == static_cast<int>(nID)) found.push_back(image.png);
    }
    return found;
}

}  // namespace

void AfxSetResourceSet(const res::ResourceSet& resources) {
    Installed() = resources;
}

const res::ResourceSet& AfxGetResourceSet() {
    return Installed();
}

// The previous set is saved before being replaced. Nested scopes must end in reverse order, or an
// outer set would be restored too early.
ScopedResourceSet::ScopedResourceSet(const res::ResourceSet& resources) : m_previous(Installed()) {
    Installed() = resources;
}

ScopedResourceSet::~ScopedResourceSet() {
    Installed() = m_previous;
}

const DialogTemplate* AfxFindDialogTemplate(UINT nIDTemplate) {
    for (const DialogTemplate& dialog : Installed().dialogs) {
        if (dialog.id == static_cast<int>(nIDTemplate)) return &dialog;
    }
    return nullptr;
}

// An unknown number and an entry with no text both give an empty string; FrameworkText relies on
// this to fall back to its own wording.
std::string LoadString(UINT nID) {
    for (const res::StringResource& string : Installed().strings) {
        if (string.id == static_cast<int>(nID)) return text::Latin1FromUtf8(string.text);
    }
    return {};
}

std::vector<std::span<const unsigned char>> IconImages(UINT nID) {
    return ImagesOf(Installed().icons, nID);
}

std::vector<std::span<const unsigned char>> BitmapImages(UINT nID) {
    return ImagesOf(Installed().bitmaps, nID);
}

std::string FrameworkText(UINT nID) {
    if (std::string text = LoadString(nID); !text.empty()) return text;
    switch (nID) {
        case AFX_IDP_FAILED_TO_LAUNCH_HELP:
            return "Failed to launch help.";
        default:
            return {};
    }
}

// Width is at bytes 16 to 19 and height at 20 to 23, highest byte first, hence the minimum of 24.
// Bytes 0, 0, 1, 0 give 256. The signature itself is not checked.
PngSize PngSizeOf(std::span<const unsigned char> png) {
    // The image header follows the 8-byte signature: width, then height.
    if (png.size() < 24) return {};
    auto at = [&](std::size_t i) {
        return static_cast<int>(png[i] << 24 | png[i + 1] << 16 | png[i + 2] << 8 | png[i + 3]);
    };
    return {at(16), at(20)};
}

std::size_t NearestWidth(const std::vector<std::span<const unsigned char>>& images, int width) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < images.size(); ++i) {
        // The strict comparison keeps the earlier image on a tie: with widths 16, 32 and 48 and 24
        // wanted, 16 and 32 are both 8 away, so 16 stays.
        if (std::abs(PngSizeOf(images[i]).width - width) <
            std::abs(PngSizeOf(images[best]).width - width)) {
            best = i;
        }
    }
    return best;
}

HICON LoadIcon(UINT nIDResource) {
    // One handle per icon per resource set, kept for the life of the process,
    // so that handles stay valid however long the program holds them.
    static std::map<std::pair<const void*, UINT>, std::shared_ptr<IconHandle>> cache;
    // The address of the icon list stands for the set, so the same number in a set with another
    // list gets its own handle.
    const auto key =
        std::make_pair(static_cast<const void*>(Installed().icons.data()), nIDResource);
    if (auto found = cache.find(key); found != cache.end()) return found->second.get();

    const auto images = IconImages(nIDResource);
    if (images.empty()) return nullptr;
    std::shared_ptr<IconHandle> handle =
        MakeIconHandle(images, NearestWidth(images, GetSystemMetrics(SM_CXICON)),
                       NearestWidth(images, GetSystemMetrics(SM_CXSMICON)));
    // Failures are not cached, so a later call tries again.
    if (handle == nullptr) return nullptr;
    return cache.emplace(key, std::move(handle)).first->second.get();
}

}  // namespace ampliq::platform
