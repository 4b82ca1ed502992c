#include "res/program_resources.h"

#include <ampliq/version.h>

#include <array>

#include "res/dialogs.h"
#include "res/resource.h"
#include "res/version_record.h"

namespace ampliq::res {
namespace {

// Drawn by res/art/draw_art.py; the build embeds the committed files.
constexpr unsigned char kStagePng[] = {
#include "art/stage.png.inc"
};
constexpr unsigned char kStage2xPng[] = {
#include "art/stage_2x.png.inc"
};
constexpr unsigned char kApp256Png[] = {
#include "art/app_256.png.inc"
};
constexpr unsigned char kApp128Png[] = {
#include "art/app_128.png.inc"
};
constexpr unsigned char kApp64Png[] = {
#include "art/app_64.png.inc"
};
constexpr unsigned char kApp48Png[] = {
#include "art/app_48.png.inc"
};
constexpr unsigned char kApp32Png[] = {
#include "art/app_32.png.inc"
};
constexpr unsigned char kApp24Png[] = {
#include "art/app_24.png.inc"
};
constexpr unsigned char kApp16Png[] = {
#include "art/app_16.png.inc"
};

constexpr std::array kStrings{
    StringResource{IDS_ABOUT_ITEM, "&About Ampliq..."},
};

// Largest first. The window gets them all, for docks and task switchers on
// dense screens; dialogs take the one nearest the system's icon sizes.
constexpr std::array kIcons{
    ImageResource{IDI_APP, kApp256Png}, ImageResource{IDI_APP, kApp128Png},
    ImageResource{IDI_APP, kApp64Png},  ImageResource{IDI_APP, kApp48Png},
    ImageResource{IDI_APP, kApp32Png},  ImageResource{IDI_APP, kApp24Png},
    ImageResource{IDI_APP, kApp16Png},
};

// The picture at its own size first, then at twice the density.
constexpr std::array kBitmaps{
    ImageResource{IDB_STAGE, kStagePng},
    ImageResource{IDB_STAGE, kStage2xPng},
};

constexpr std::uint16_t kVersion[4] = {AMPLIQ_VERSION_MAJOR, AMPLIQ_VERSION_MINOR,
                                       AMPLIQ_VERSION_PATCH, AMPLIQ_VERSION_TWEAK};

constexpr VersionRecord kVersionRecord{
    .fileVersion = {kVersion[0], kVersion[1], kVersion[2], kVersion[3]},
    .productVersion = {kVersion[0], kVersion[1], kVersion[2], kVersion[3]},
    .language = 0x0409,
    .codePage = 1200,
    .companyName = AMPLIQ_COMPANY_NAME,
    .fileDescription = AMPLIQ_FILE_DESCRIPTION,
    .fileVersionText = AMPLIQ_VERSION,
    .internalName = AMPLIQ_INTERNAL_NAME,
    .legalCopyright = AMPLIQ_LEGAL_COPYRIGHT,
    .originalFilename = AMPLIQ_ORIGINAL_FILENAME,
    .productName = AMPLIQ_PRODUCT_NAME,
    .productVersionText = AMPLIQ_VERSION,
};

}  // namespace

const ResourceSet& ProgramResources() {
    static const ResourceSet resources{
        .dialogs = ProgramDialogs(),
        .strings = kStrings,
        .icons = kIcons,
        .bitmaps = kBitmaps,
        .version = &kVersionRecord,
    };
    return resources;
}

}  // namespace ampliq::res
