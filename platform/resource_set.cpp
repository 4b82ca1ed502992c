// The installed resource set and the lookups by number that need no backend.
#include "platform/resource_lookup.h"
#include "platform/resources.h"
#include "platform/text_latin1.h"

namespace ampliq::platform {
namespace {

// A local static is constructed on the first call, so even code that runs during static
// initialisation finds a constructed set.
res::ResourceSet& Installed() {
    static res::ResourceSet resources;
    return resources;
}

// Gathers every image with this number in table order, as one number may have several; no match
// gives an empty vector.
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

// The copy for the destructor is taken in the initialiser list, before the body replaces the set.
// Nested scopes must end in reverse order, or the set of a scope already left comes back.
ScopedResourceSet::ScopedResourceSet(const res::ResourceSet& resources) : m_previous(Installed()) {
    Installed() = resources;
}

ScopedResourceSet::~ScopedResourceSet() {
    Installed() = m_previous;
}

// When a number occurs twice, the first template in the table wins.
const res::DialogTemplate* AfxFindDialogTemplate(UINT nIDTemplate) {
    for (const res::DialogTemplate& dialog : Installed().dialogs) {
        if (dialog.id == static_cast<int>(nIDTemplate)) return &dialog;
    }
    return nullptr;
}

std::string LoadString(UINT nID) {
    for (const res::StringResource& string : Installed().strings) {
        if (string.id == static_cast<int>(nID)) return Latin1FromUtf8(string.text);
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
    // An empty string in the set counts as missing here, so the built-in text below takes its
    // place.
    if (std::string text = LoadString(nID); !text.empty()) return text;
    switch (nID) {
        case AFX_IDP_FAILED_TO_LAUNCH_HELP:
            return "Failed to launch help.";
        default:
            return {};
    }
}

}  // namespace ampliq::platform
