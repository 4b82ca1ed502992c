// The shapes of the program's resources: strings, images and the version
// record, and the framework's dialog templates beside them. Plain data,
// standard library only, so that the resources can be written as constant
// tables and read by platform/.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/dialog_template.h"

namespace ampliq::res {

struct StringResource {
    int id;
    std::string_view text;
};

// One encoded image (PNG). An icon may have several, one per size, all under
// the same number.
struct ImageResource {
    int id;
    std::span<const unsigned char> png;
};

struct VersionRecord {
    std::uint16_t fileVersion[4];
    std::uint16_t productVersion[4];
    std::uint16_t language;  // 0x0409, English (United States)
    std::uint16_t codePage;  // 1200
    std::string_view companyName, fileDescription, fileVersionText, internalName, legalCopyright,
        originalFilename, productName, productVersionText;
};

// Everything one module (the program, or a test) offers to the framework.
struct ResourceSet {
    std::span<const platform::DialogTemplate> dialogs;
    std::span<const StringResource> strings;
    std::span<const ImageResource> icons;
    std::span<const ImageResource> bitmaps;
    const VersionRecord* version = nullptr;
};

}  // namespace ampliq::res
