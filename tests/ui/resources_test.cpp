// The program's resources as data: the artwork's sizes and colours, the
// version record, and the pairing of the calculator's labels with its fields.
#include <ampliq/version.h>
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "core/field_values.h"
#include "res/program_resources.h"
#include "res/resource.h"

namespace ampliq::res {
namespace {

using namespace platform;

constexpr std::array<QRgb, 16> kStandardPalette{
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};

QImage Decode(const ImageResource& image) {
    return QImage::fromData(image.png.data(), static_cast<int>(image.png.size()));
}

std::vector<const ImageResource*> ImagesNumbered(std::span<const ImageResource> images, int id) {
    std::vector<const ImageResource*> found;
    for (const auto& image : images)
        if (image.id == id) found.push_back(&image);
    return found;
}

const DialogTemplate& Dialog(int id) {
    const auto dialogs = ProgramResources().dialogs;
    const auto it = std::ranges::find(dialogs, id, &DialogTemplate::id);
    EXPECT_NE(it, dialogs.end()) << "dialog " << id;
    return *it;
}

// Opaque pixels must use the standard palette; icons may also be fully clear.
void ExpectSixteenColours(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) == 0) continue;
            ASSERT_EQ(qAlpha(pixel), 255) << x << "," << y;
            ASSERT_NE(std::ranges::find(kStandardPalette, pixel | 0xFF000000u),
                      kStandardPalette.end())
                << "pixel " << x << "," << y << " " << QColor(pixel).name().toStdString();
        }
}

// Stored with an alpha channel (the one form that Wine's icon loader draws in
// its true colours), but every pixel covers what is behind it.
void ExpectOpaque(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(qAlpha(image.pixel(x, y)), 255) << x << "," << y;
}

TEST(ResourcesTest, StagePictureIsOpaqueSixteenColoursOnLightGrey) {
    const auto pictures = ImagesNumbered(ProgramResources().bitmaps, IDB_STAGE);
    ASSERT_FALSE(pictures.empty());
    const QImage picture = Decode(*pictures[0]);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(188, 63));
    ExpectOpaque(picture);
    ExpectSixteenColours(picture);
    for (const auto& [x, y] : {std::pair{0, 0}, {187, 0}, {0, 62}, {187, 62}})
        EXPECT_EQ(picture.pixel(x, y), qRgb(192, 192, 192)) << x << "," << y;
}

// Share of pixels where two same-sized images agree: both clear, or both
// opaque and of nearly the same colour.
double Agreement(const QImage& a, const QImage& b) {
    int same = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            if ((p.alpha() >= 128) != (q.alpha() >= 128)) continue;
            if (p.alpha() < 128 ||
                std::max({std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                          std::abs(p.blue() - q.blue())}) <= 96)
                ++same;
        }
    return static_cast<double>(same) / (a.width() * a.height());
}

TEST(ResourcesTest, IconHasEverySizeFromTheSameArtwork) {
    std::vector<int> sizes;
    QImage tile32;
    std::vector<QImage> rendered;
    for (const ImageResource* icon : ImagesNumbered(ProgramResources().icons, IDI_APP)) {
        const QImage image = Decode(*icon);
        ASSERT_FALSE(image.isNull());
        ASSERT_EQ(image.width(), image.height());
        sizes.push_back(image.width());
        if (image.width() == 16 || image.width() == 32) {
            SCOPED_TRACE(image.width());
            ExpectSixteenColours(image);
            if (image.width() == 32) tile32 = image;
        } else {
            rendered.push_back(image);
        }
    }
    EXPECT_EQ(sizes, (std::vector{256, 128, 64, 48, 32, 24, 16}));
    ASSERT_FALSE(tile32.isNull());
    // Brought down to 32 pixels, each rendering is the 16-colour tile's drawing.
    for (const QImage& image : rendered) {
        SCOPED_TRACE(image.width());
        EXPECT_TRUE(image.hasAlphaChannel());
        const QImage small = image.convertToFormat(QImage::Format_ARGB32)
                                 .scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        EXPECT_GT(Agreement(small, tile32.convertToFormat(QImage::Format_ARGB32)), 0.9);
    }
}

TEST(ResourcesTest, StagePictureAtTwiceTheDensityIsTheSameDrawing) {
    const auto pictures = ImagesNumbered(ProgramResources().bitmaps, IDB_STAGE);
    ASSERT_EQ(pictures.size(), 2u);
    const QImage picture = Decode(*pictures[0]);
    const QImage dense = Decode(*pictures[1]);
    ASSERT_FALSE(dense.isNull());
    EXPECT_EQ(dense.size(), picture.size() * 2);
    ExpectOpaque(dense);
    ExpectSixteenColours(dense);
    // Every pixel of the picture finds its colour in its 2 x 2 block of the
    // dense one, but for a few along slanted edges.
    int found = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            found += dense.pixel(2 * x, 2 * y) == pixel || dense.pixel(2 * x + 1, 2 * y) == pixel ||
                     dense.pixel(2 * x, 2 * y + 1) == pixel ||
                     dense.pixel(2 * x + 1, 2 * y + 1) == pixel;
        }
    EXPECT_GT(found, picture.width() * picture.height() * 99 / 100);
    // ...and is not just the picture doubled: the dense one has its own detail.
    EXPECT_NE(dense.convertToFormat(QImage::Format_RGB32),
              picture.scaled(dense.size()).convertToFormat(QImage::Format_RGB32));
}

TEST(ResourcesTest, AboutItemString) {
    const auto strings = ProgramResources().strings;
    const auto it = std::ranges::find(strings, IDS_ABOUT_ITEM, &StringResource::id);
    ASSERT_NE(it, strings.end());
    EXPECT_EQ(it->text, "&About Ampliq...");
}

TEST(ResourcesTest, VersionRecordCarriesTheProjectVersion) {
    const VersionRecord* version = ProgramResources().version;
    ASSERT_NE(version, nullptr);
    const std::array<std::uint16_t, 4> expected{AMPLIQ_VERSION_MAJOR, AMPLIQ_VERSION_MINOR,
                                                AMPLIQ_VERSION_PATCH, AMPLIQ_VERSION_TWEAK};
    EXPECT_TRUE(std::ranges::equal(version->fileVersion, expected));
    EXPECT_TRUE(std::ranges::equal(version->productVersion, expected));
    EXPECT_EQ(version->fileVersionText, AMPLIQ_VERSION);
    EXPECT_EQ(version->productVersionText, AMPLIQ_VERSION);
    EXPECT_EQ(version->language, 0x0409);
    EXPECT_EQ(version->codePage, 1200);
    EXPECT_EQ(version->internalName, "AMPLIQ");
    EXPECT_EQ(version->originalFilename, "AMPLIQ.EXE");
    EXPECT_EQ(version->productName, "AMPLIQ Application");
    EXPECT_EQ(version->companyName, "");
}

TEST(ResourcesTest, AboutBoxNamesTheMajorAndMinorVersion) {
    const DialogTemplate& about = Dialog(IDD_ABOUT);
    const std::string expected = "Ampliq Version " + std::to_string(AMPLIQ_VERSION_MAJOR) + "." +
                                 std::to_string(AMPLIQ_VERSION_MINOR);
    EXPECT_EQ(about.controls[1].text, expected);
}

// Each field's label stands to its left and its unit to its right, on the
// edit's row: a label or unit paired with the wrong row would show here.
TEST(ResourcesTest, EveryFieldHasItsLabelLeftAndUnitRight) {
    const DialogTemplate& calc = Dialog(IDD_CALC);
    const auto onRowOf = [](const ControlTemplate& edit, const ControlTemplate& text) {
        return text.y >= edit.y && text.y + text.cy <= edit.y + edit.cy;
    };
    for (const FieldInfo& field : kFields) {
        SCOPED_TRACE(std::string(field.name));
        const auto edit =
            std::ranges::find(calc.controls, static_cast<int>(field.id), &ControlTemplate::id);
        ASSERT_NE(edit, calc.controls.end());
        EXPECT_EQ(edit->kind, ControlKind::Edit);
        int labels = 0, units = 0;
        for (const ControlTemplate& text : calc.controls) {
            if (text.kind != ControlKind::StaticText || !onRowOf(*edit, text)) continue;
            if (text.x + text.cx <= edit->x && edit->x - (text.x + text.cx) < 12) {
                EXPECT_EQ(text.text, field.label);
                ++labels;
            }
            if (text.x >= edit->x + edit->cx && text.x - (edit->x + edit->cx) < 6) {
                EXPECT_EQ(text.text, field.unit);
                ++units;
            }
        }
        EXPECT_EQ(labels, 1);
        EXPECT_EQ(units, 1);
    }
}

}  // namespace
}  // namespace ampliq::res
