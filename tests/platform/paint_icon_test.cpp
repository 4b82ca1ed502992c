// Icons and painting: LoadIcon, WM_SETICON, the icon metrics, WM_PAINT with
// CPaintDC and DrawIcon, default painting, and the static picture controls.
#include <QIcon>
#include <QLabel>

#include "probe_dialog.h"

namespace ampliq::testing {
namespace {

using namespace platform;

using Icons = PlatformTest;
using Painting = PlatformTest;

LPARAM AsParam(HICON icon) {
    return reinterpret_cast<LPARAM>(icon);
}

TEST_F(Icons, LoadIconGivesOneSharedHandleOrNull) {
    const HICON icon = LoadIcon(kIcon);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(LoadIcon(kIcon), icon);
    EXPECT_EQ(LoadIcon(4711), nullptr);
    {
        ScopedResourceSet none{res::ResourceSet{}};
        EXPECT_EQ(LoadIcon(kIcon), nullptr);
    }
    EXPECT_EQ(LoadIcon(kIcon), icon) << "still valid after another set came and went";
}

TEST_F(Icons, Metrics) {
    EXPECT_EQ(GetSystemMetrics(SM_CXICON), 32);
    EXPECT_EQ(GetSystemMetrics(SM_CYICON), 32);
    EXPECT_EQ(GetSystemMetrics(SM_CXSMICON), 16);
    EXPECT_EQ(GetSystemMetrics(SM_CYSMICON), 16);
    EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
    EXPECT_EQ(GetSystemMetrics(-1), 0);
}

TEST_F(Icons, SetIconMessagesSetTheWindowIconAndAnswerThePreviousOne) {
    const HICON icon = LoadIcon(kIcon);
    ProbeDlg dlg;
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

TEST_F(Painting, HandlerPaintsWithPaintDcEraseAndDrawIcon) {
    const HICON icon = LoadIcon(kIcon);
    ProbeDlg dlg(kEmptyDialog);
    QPoint drawnAt;
    dlg.onPaint = [&](ProbeDlg& d) {
        CPaintDC dc(&d);
        ASSERT_NE(dc.GetSafeHdc(), nullptr);
        EXPECT_EQ(d.SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc())), 1);
        CRect rect;
        d.GetClientRect(&rect);
        const int x = (rect.Width() - GetSystemMetrics(SM_CXICON) + 1) / 2;
        const int y = (rect.Height() - GetSystemMetrics(SM_CYICON) + 1) / 2;
        drawnAt = QPoint(x, y);
        EXPECT_TRUE(dc.DrawIcon(x, y, icon));
        EXPECT_FALSE(dc.DrawIcon(x, y, nullptr));
    };
    RunModal(dlg, [&](QWidget& window) {
        const QImage shot = window.grab().toImage();
        EXPECT_GT(dlg.paints, 0);
        EXPECT_EQ(shot.pixelColor(drawnAt + QPoint(16, 16)), QColor(Qt::red));
        EXPECT_EQ(shot.pixelColor(drawnAt + QPoint(31, 31)), QColor(Qt::red));
        EXPECT_NE(shot.pixelColor(drawnAt + QPoint(33, 16)), QColor(Qt::red));
        EXPECT_EQ(shot.pixelColor(1, 1), window.palette().window().color());
        PostKey(Qt::Key_Escape);
    });
}

TEST_F(Painting, DefaultProcessingPaintsTheDialogAndItsControls) {
    ProbeDlg dlg;
    RunModal(dlg, [&](QWidget& window) {
        const QImage shot = window.grab().toImage();
        EXPECT_GT(dlg.paints, 0);
        const QWidget* picture = Item(dlg, kPicture);
        EXPECT_EQ(shot.pixelColor(picture->geometry().center()), QColor(Qt::blue));
        EXPECT_EQ(shot.pixelColor(window.width() - 2, window.height() - 2),
                  window.palette().window().color());
        PostKey(Qt::Key_Escape);
    });
}

TEST_F(Painting, PaintDcOutsideWmPaintDrawsNothing) {
    ProbeDlg dlg;
    RunModal(dlg, [&](QWidget&) {
        CPaintDC dc(&dlg);
        EXPECT_EQ(dc.GetSafeHdc(), nullptr);
        EXPECT_FALSE(dc.DrawIcon(0, 0, LoadIcon(kIcon)));
        EXPECT_EQ(dlg.SendMessage(WM_ICONERASEBKGND, 0), 0);
        PostKey(Qt::Key_Escape);
    });
}

TEST_F(Painting, IsIconicFollowsTheWindow) {
    ProbeDlg dlg;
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

TEST_F(Painting, PicturesAtTheirOwnSizeBitmapCentred) {
    ProbeDlg dlg(kDefaultDialog);
    RunModal(dlg, [&](QWidget& window) {
        QLabel* icon = nullptr;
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
        ASSERT_GT(picture->width(), kBitmapWidth + 2);
        ASSERT_GT(picture->height(), kBitmapHeight + 2);
        const QImage shot = picture->grab().toImage();
        const QPoint centre = picture->rect().center();
        EXPECT_EQ(shot.pixelColor(centre), QColor(Qt::blue));
        EXPECT_EQ(shot.pixelColor(centre + QPoint(kBitmapWidth / 2 - 1, kBitmapHeight / 2 - 1)),
                  QColor(Qt::blue));
        EXPECT_NE(shot.pixelColor(1, 1), QColor(Qt::blue));
        EXPECT_NE(shot.pixelColor(centre + QPoint(kBitmapWidth / 2 + 2, 0)), QColor(Qt::blue));
        PostKey(Qt::Key_Escape);
    });
}

}  // namespace
}  // namespace ampliq::testing
