// Icons and painting: LoadIcon, WM_SETICON, the icon metrics, WM_PAINT with
// CPaintDC and DrawIcon, default painting, and the static picture controls.
#include <QBuffer>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <algorithm>
#include <array>
#include <span>

#include "platform/qt/resources_qt.h"
#include "platform_fixture.h"

namespace ampliq::testing {
namespace {

using namespace platform;

using IconsTest = PlatformTest;
using PaintingTest = PlatformTest;

// WM_SETICON and WM_GETICON carry the icon handle as an LPARAM. Casting it the same way on both
// sides lets the tests compare a message's answer with the handle by plain equality.
LPARAM AsParam(HICON icon) {
    return reinterpret_cast<LPARAM>(icon);
}

QByteArray Png(QSize size, QColor colour) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The span only points into the array, so the array has to outlive every use of it. The tests that
// put such a span into a resource set keep the array in a static for that reason.
std::span<const unsigned char> Bytes(const QByteArray& bytes) {
    return {reinterpret_cast<const unsigned char*>(bytes.data()),
            static_cast<std::size_t>(bytes.size())};
}

// Every pixel of a picture with colour, shades of alpha and, in the palette
// kinds, transparent entries.
QImage Pattern(QImage::Format format) {
    // The odd width leaves each row of the one-bit kind ending inside a byte: 23 pixels take two
    // bytes and seven bits. Red reaches at most 22 * 11 = 242 and green 16 * 15 = 240, so neither
    // wraps, while blue and alpha are cut to a byte by the remainder.
    QImage image(23, 17, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba(x * 11, y * 15, (x * y) % 256, (x * 37 + y * 5) % 256));
    }
    return image.convertToFormat(format);
}

// Qt writes each file, then Qt and DecodePng both read it back. The expected picture is what Qt
// reads, not the pattern, because a conversion to fewer colours has already changed the pixels.
TEST_F(IconsTest, PngFilesDecodeAsQtReadsThem) {
    for (const QImage::Format format :
         {QImage::Format_ARGB32, QImage::Format_RGB32, QImage::Format_Indexed8,
          QImage::Format_Grayscale8, QImage::Format_Mono}) {
        SCOPED_TRACE(format);
        QByteArray file;
        QBuffer buffer(&file);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(Pattern(format).save(&buffer, "PNG"));
        const QImage qt = QImage::fromData(file, "PNG");
        const QImage ours = DecodePng(Bytes(file));
        ASSERT_FALSE(ours.isNull());
        // Alpha is compared before the conversion below, as ARGB32 has an alpha channel whatever
        // the source had and would hide a difference.
        EXPECT_EQ(ours.hasAlphaChannel(), qt.hasAlphaChannel());
        // QImage equality includes the format, so both sides are brought to one format and only
        // size and pixels decide.
        EXPECT_EQ(ours.convertToFormat(QImage::Format_ARGB32),
                  qt.convertToFormat(QImage::Format_ARGB32));
    }
}

TEST_F(IconsTest, DamagedPngFilesDecodeAsNull) {
    const QByteArray whole = Png({8, 8}, Qt::red);
    // The four cases are no data at all, text without a PNG signature, the eight signature bytes
    // alone, and a file cut off halfway. Each must give a null image, not a partly filled one.
    for (const QByteArray& file :
         {QByteArray(), QByteArray("not a picture"), whole.left(8), whole.left(whole.size() / 2)}) {
        SCOPED_TRACE(file.size());
        EXPECT_TRUE(DecodePng(Bytes(file)).isNull());
    }
}

TEST_F(IconsTest, LoadIconGivesOneSharedHandleOrNull) {
    const HICON icon = LoadIcon(kIcon);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(LoadIcon(kIcon), icon);
    EXPECT_EQ(LoadIcon(4711), nullptr);
    {
        // The empty set stands in for the fixture's until the block ends. The same number then
        // finds no icon, so a lookup must follow the current set and not answer from an earlier
        // result alone.
        ScopedResourceSet none{res::ResourceSet{}};
        EXPECT_EQ(LoadIcon(kIcon), nullptr);
    }
    EXPECT_EQ(LoadIcon(kIcon), icon) << "still valid after another set came and went";
}

TEST_F(IconsTest, Metrics) {
    EXPECT_EQ(GetSystemMetrics(SM_CXICON), 32);
    EXPECT_EQ(GetSystemMetrics(SM_CYICON), 32);
    EXPECT_EQ(GetSystemMetrics(SM_CXSMICON), 16);
    EXPECT_EQ(GetSystemMetrics(SM_CYSMICON), 16);
    EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
    // An index that names no metric answers 0.
    EXPECT_EQ(GetSystemMetrics(-1), 0);
}

TEST_F(IconsTest, SetIconMessagesSetTheWindowIconAndAnswerThePreviousOne) {
    const HICON icon = LoadIcon(kIcon);
    ProbeDlg dlg;
    // The big and the small icon are separate slots: the first message to each answers 0, since
    // nothing was set there before. The third message goes to the big slot again and so answers
    // the handle the first one stored.
    dlg.onInit = [&](ProbeDlg& d) {
        EXPECT_EQ(d.SendMessage(WM_SETICON, ICON_BIG, AsParam(icon)), 0);
        EXPECT_EQ(d.SendMessage(WM_SETICON, ICON_SMALL, AsParam(icon)), 0);
        EXPECT_EQ(d.SendMessage(WM_SETICON, ICON_BIG, AsParam(icon)), AsParam(icon));
        EXPECT_EQ(d.SendMessage(WM_GETICON, ICON_SMALL), AsParam(icon));
    };
    RunModal(dlg, [&](QWidget& window) {
        const QIcon shown = window.windowIcon();
        ASSERT_FALSE(shown.isNull());
        // The resource's 32-pixel image is red, its 16-pixel image green.
        EXPECT_EQ(shown.pixmap(32, 32).toImage().pixelColor(16, 16), QColor(Qt::red));
        EXPECT_EQ(shown.pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::green));
        PostKey(Qt::Key_Escape);
    });
}

TEST_F(PaintingTest, HandlerPaintsWithPaintDcEraseAndDrawIcon) {
    const HICON icon = LoadIcon(kIcon);
    ProbeDlg dlg(kEmptyDialog);
    QPoint drawnAt;
    // With onPaint set, the WM_PAINT handler does this work in place of default processing. The
    // position is kept in drawnAt so that the checks on the grabbed picture can find the icon.
    dlg.onPaint = [&](ProbeDlg& d) {
        CPaintDC dc(&d);
        ASSERT_NE(dc.GetSafeHdc(), nullptr);
        // The device context travels in the WPARAM, and the answer 1 says the background was
        // erased. It comes before DrawIcon, as erasing afterwards would cover the icon.
        EXPECT_EQ(d.SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc())), 1);
        CRect rect;
        d.GetClientRect(&rect);
        // The added 1 rounds an odd remainder up: a client width of 101 gives (101 - 32 + 1) / 2 =
        // 35, and a width of 100 gives 69 / 2 = 34.
        const int x = (rect.Width() - GetSystemMetrics(SM_CXICON) + 1) / 2;
        const int y = (rect.Height() - GetSystemMetrics(SM_CYICON) + 1) / 2;
        drawnAt = QPoint(x, y);
        EXPECT_TRUE(dc.DrawIcon(x, y, icon));
        EXPECT_FALSE(dc.DrawIcon(x, y, nullptr));
    };
    RunModal(dlg, [&](QWidget& window) {
        // Grabbing renders the widget and so runs the paint handler, which means drawnAt is filled
        // in before the pixels below are looked up.
        const QImage shot = window.grab().toImage();
        EXPECT_GT(dlg.paints, 0);
        EXPECT_EQ(shot.pixelColor(drawnAt + QPoint(16, 16)), QColor(Qt::red));
        // The icon covers offsets 0 to 31, so 31 is its last pixel in both directions, and 33 on
        // the next line lies just past its right edge.
        EXPECT_EQ(shot.pixelColor(drawnAt + QPoint(31, 31)), QColor(Qt::red));
        EXPECT_NE(shot.pixelColor(drawnAt + QPoint(33, 16)), QColor(Qt::red));
        EXPECT_EQ(shot.pixelColor(1, 1), window.palette().window().color());
        PostKey(Qt::Key_Escape);
    });
}

TEST_F(PaintingTest, DefaultProcessingPaintsTheDialogAndItsControls) {
    ProbeDlg dlg;
    RunModal(dlg, [&](QWidget& window) {
        const QImage shot = window.grab().toImage();
        EXPECT_GT(dlg.paints, 0);
        const QWidget* picture = Item(dlg, kPicture);
        // A widget's geometry is in its parent's coordinates, so this lookup in the window's
        // picture relies on the control being a direct child of the window.
        EXPECT_EQ(shot.pixelColor(picture->geometry().center()), QColor(Qt::blue));
        EXPECT_EQ(shot.pixelColor(window.width() - 2, window.height() - 2),
                  window.palette().window().color());
        PostKey(Qt::Key_Escape);
    });
}

// The callback runs while the dialog is open but not inside its WM_PAINT handler. The device
// context then has a null handle, drawing on it reports failure, and an erase message without a
// context answers 0.
TEST_F(PaintingTest, PaintDcOutsideWmPaintDrawsNothing) {
    ProbeDlg dlg;
    RunModal(dlg, [&](QWidget&) {
        CPaintDC dc(&dlg);
        EXPECT_EQ(dc.GetSafeHdc(), nullptr);
        EXPECT_FALSE(dc.DrawIcon(0, 0, LoadIcon(kIcon)));
        EXPECT_EQ(dlg.SendMessage(WM_ICONERASEBKGND, 0), 0);
        PostKey(Qt::Key_Escape);
    });
}

TEST_F(PaintingTest, IsIconicFollowsTheWindow) {
    ProbeDlg dlg;
    // Before RunModal the dialog has not been opened yet, and the question must still be answered,
    // with false.
    EXPECT_FALSE(dlg.IsIconic());
    RunModal(dlg, [&](QWidget& window) {
        EXPECT_FALSE(dlg.IsIconic());
        window.showMinimized();
        EXPECT_TRUE(dlg.IsIconic());
        window.showNormal();
        EXPECT_FALSE(dlg.IsIconic());
        dlg.EndDialog(IDCANCEL);
    });
}

TEST_F(PaintingTest, PicturesAtTheirOwnSizeBitmapCentred) {
    ProbeDlg dlg(kDefaultDialog);
    RunModal(dlg, [&](QWidget& window) {
        QLabel* icon = nullptr;
        // Text labels are QLabels too, but have a null pixmap; the label that holds a picture is
        // the icon control.
        for (auto* label : window.findChildren<QLabel*>()) {
            if (!label->pixmap().isNull()) icon = label;
        }
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->size(), QSize(32, 32));
        EXPECT_EQ(icon->grab().toImage().pixelColor(16, 16), QColor(Qt::red));
        PostKey(Qt::Key_Escape);
    });
    ProbeDlg probe;
    RunModal(probe, [&](QWidget&) {
        auto* picture = static_cast<QLabel*>(Item(probe, kPicture));
        EXPECT_EQ(picture->pixmap().size(), QSize(kBitmapWidth, kBitmapHeight)) << "not scaled";
        // The control must be larger than the bitmap, or the checks below could not tell a centred
        // bitmap from a stretched one. The margin of 2 leaves room for the probes outside it.
        ASSERT_GT(picture->width(), kBitmapWidth + 2);
        ASSERT_GT(picture->height(), kBitmapHeight + 2);
        const QImage shot = picture->grab().toImage();
        const QPoint centre = picture->rect().center();
        EXPECT_EQ(shot.pixelColor(centre), QColor(Qt::blue));
        // One pixel short of half the size still lies inside the bitmap, near its lower right
        // corner; two pixels beyond half, checked below, lies outside.
        EXPECT_EQ(shot.pixelColor(centre + QPoint(kBitmapWidth / 2 - 1, kBitmapHeight / 2 - 1)),
                  QColor(Qt::blue));
        EXPECT_NE(shot.pixelColor(1, 1), QColor(Qt::blue));
        EXPECT_NE(shot.pixelColor(centre + QPoint(kBitmapWidth / 2 + 2, 0)), QColor(Qt::blue));
        PostKey(Qt::Key_Escape);
    });
}

TEST_F(PaintingTest, BitmapRenditionFollowsThePixelRatio) {
    // The size is in device pixels, and size divided by pixmapRatio must give the same logical
    // size in each row. At 1.25 a drawing 40 wide would have 50 pixels. At 3.0 the pixmap stays at
    // twice the size with ratio 2.0, not enlarged further.
    const struct {
        qreal ratio;
        QSize size;
        qreal pixmapRatio;
        QColor colour;
    } cases[] = {
        {1.0, {kBitmapWidth, kBitmapHeight}, 1.0, Qt::blue},
        // Between the two, the dense drawing brought down to the screen's
        // scale, not the plain one stretched.
        {1.25, {kBitmapWidth * 5 / 4, kBitmapHeight * 5 / 4}, 1.25, Qt::cyan},
        {1.5, {kBitmapWidth * 3 / 2, kBitmapHeight * 3 / 2}, 1.5, Qt::cyan},
        {2.0, {2 * kBitmapWidth, 2 * kBitmapHeight}, 2.0, Qt::cyan},
        {3.0, {2 * kBitmapWidth, 2 * kBitmapHeight}, 2.0, Qt::cyan},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ratio);
        const QPixmap pixmap = LoadBitmapPixmap(kBitmap, c.ratio);
        EXPECT_EQ(pixmap.size(), c.size);
        EXPECT_EQ(pixmap.devicePixelRatio(), c.pixmapRatio);
        EXPECT_EQ(pixmap.deviceIndependentSize(), QSizeF(kBitmapWidth, kBitmapHeight));
        EXPECT_EQ(pixmap.toImage().pixelColor(0, 0), c.colour);
    }
    EXPECT_TRUE(LoadBitmapPixmap(4711, 2.0).isNull());

    // A rendition of any other size is not taken for the dense one.
    static const QByteArray other = Png(QSize(3 * kBitmapWidth, 3 * kBitmapHeight), Qt::red);
    // Both entries carry the same number. The first must be the plain drawing, so this relies on
    // the plain one being first in the test set's bitmaps.
    const std::array bitmaps{res::ImageResource{kBitmap, TestResources().bitmaps[0].png},
                             res::ImageResource{kBitmap, Bytes(other)}};
    ScopedResourceSet onlyOwnSize{res::ResourceSet{{}, {}, {}, bitmaps, nullptr}};
    const QPixmap pixmap = LoadBitmapPixmap(kBitmap, 2.0);
    EXPECT_EQ(pixmap.size(), QSize(kBitmapWidth, kBitmapHeight));
    EXPECT_EQ(pixmap.devicePixelRatio(), 1.0);
}

// Run again with QT_SCALE_FACTOR=2 (platform_pictures_at_2x): the picture
// control shows the rendition for its screen, at the same logical size.
TEST_F(PaintingTest, PictureControlIsSharpOnItsScreen) {
    ProbeDlg probe;
    RunModal(probe, [&](QWidget& window) {
        if (!qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) {
            // Without this check, a run in which the scale factor had no effect would quietly
            // repeat the plain case and pass.
            ASSERT_EQ(window.devicePixelRatio(),
                      qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
        }
        // At 1.5 too: the 2x drawing at the screen's scale, never the 1x one
        // stretched.
        const bool dense = window.devicePixelRatio() > 1;
        auto* picture = static_cast<QLabel*>(Item(probe, kPicture));
        const QPixmap shown = picture->pixmap();
        EXPECT_EQ(shown.deviceIndependentSize().toSize(), QSize(kBitmapWidth, kBitmapHeight));
        // Expecting the window's own ratio fits factors up to 2; for 3.0 the test above has the
        // pixmap stay at 2.0.
        EXPECT_EQ(shown.devicePixelRatio(), dense ? window.devicePixelRatio() : 1.0);
        EXPECT_EQ(shown.size(), QSize(kBitmapWidth, kBitmapHeight) * shown.devicePixelRatio());
        const QImage shot = picture->grab().toImage();
        // The widget's centre is in logical pixels and the grabbed image in device pixels: at
        // ratio 2 the point (50, 20) is found at (100, 40).
        const QPoint centre = picture->rect().center() * shot.devicePixelRatio();
        EXPECT_EQ(shot.pixelColor(centre), dense ? QColor(Qt::cyan) : QColor(Qt::blue));
        PostKey(Qt::Key_Escape);
    });
}

TEST_F(IconsTest, WindowIconHasEverySizeOfTheResource) {
    // Sizes the metrics do not ask for still reach the window, for docks and
    // task switchers that want them.
    static const QByteArray big = Png(QSize(256, 256), Qt::yellow),
                            mid = Png(QSize(48, 48), Qt::magenta),
                            large = Png(QSize(32, 32), Qt::red),
                            small = Png(QSize(16, 16), Qt::green);
    const std::array icons{
        res::ImageResource{kIcon, Bytes(big)}, res::ImageResource{kIcon, Bytes(mid)},
        res::ImageResource{kIcon, Bytes(large)}, res::ImageResource{kIcon, Bytes(small)}};
    // The dialog templates are carried over because ProbeDlg still needs its own from the current
    // set. Declared before dlg, the set is also removed after it.
    ScopedResourceSet resources{res::ResourceSet{TestResources().dialogs, {}, icons, {}, nullptr}};
    const HICON icon = LoadIcon(kIcon);
    ASSERT_NE(icon, nullptr);
    ProbeDlg dlg;
    // One message for the big icon is enough: the handle stands for all four images, and the
    // window must receive them all.
    dlg.onInit = [&](ProbeDlg& d) { d.SendMessage(WM_SETICON, ICON_BIG, AsParam(icon)); };
    RunModal(dlg, [&](QWidget& window) {
        const QIcon shown = window.windowIcon();
        QList<QSize> sizes = shown.availableSizes();
        // Sorting by width makes the comparison independent of the order in which QIcon lists its
        // sizes.
        std::ranges::sort(sizes, {}, &QSize::width);
        EXPECT_EQ(sizes, (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {256, 256}}));
        // Each size has its own colour, so a picture scaled from another size would show the wrong
        // one.
        EXPECT_EQ(shown.pixmap(256, 256).toImage().pixelColor(128, 128), QColor(Qt::yellow));
        EXPECT_EQ(shown.pixmap(48, 48).toImage().pixelColor(24, 24), QColor(Qt::magenta));
        PostKey(Qt::Key_Escape);
    });
}

}  // namespace
}  // namespace ampliq::testing
