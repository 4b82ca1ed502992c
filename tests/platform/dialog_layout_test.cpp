// Dialogs made from templates: controls in template order, the kinds and
// styles, positions in dialog units of the template's font, and texts that
// fit their controls. CTest runs these once more at twice the pixel density.
#include <QFontInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "probe_dialog.h"

namespace ampliq::testing {
namespace {

using namespace platform;

using DialogLayout = PlatformTest;

// Pixels per dialog unit as the template font gives them.
QSizeF BaseUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {std::round(letters / 52.0), static_cast<double>(metrics.height())};
}

QRect Expected(const QSizeF& units, int x, int y, int cx, int cy) {
    auto h = [&](int v) { return static_cast<int>(std::round(v * units.width() / 4)); };
    auto v = [&](int v) { return static_cast<int>(std::round(v * units.height() / 8)); };
    return {h(x), v(y), h(cx), v(cy)};
}

TEST_F(DialogLayout, ControlsStandWhereTheTemplateSaysInItsFontsDialogUnits) {
    for (const res::DialogTemplate& tmpl : TestResources().dialogs) {
        SCOPED_TRACE(std::string(tmpl.caption));
        ProbeDlg dlg(tmpl.id);
        RunModal(dlg, [&](QWidget& window) {
            EXPECT_EQ(window.font().family(), "MS Sans Serif") << "asked for by name";
            EXPECT_EQ(window.font().pointSize(), tmpl.fontPointSize);
            EXPECT_FALSE(QFontInfo(window.font()).family().isEmpty()) << "substituted";
            const QSizeF units = BaseUnits(window.font());
            ASSERT_GT(units.width(), 2);
            EXPECT_EQ(window.size(), Expected(units, 0, 0, tmpl.cx, tmpl.cy).size());
            EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "no sizing border";

            // Every control is a direct child, in template order.
            const auto children = window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            ASSERT_EQ(children.size(), static_cast<qsizetype>(tmpl.controls.size()));
            for (std::size_t i = 0; i < tmpl.controls.size(); ++i) {
                const res::ControlTemplate& item = tmpl.controls[i];
                const QWidget* control = children[static_cast<qsizetype>(i)];
                SCOPED_TRACE(i);
                if (item.id != res::kNoId) {
                    EXPECT_EQ(DialogItemId(control), item.id);
                }
                if (item.kind == res::ControlKind::StaticIcon) {
                    EXPECT_EQ(control->pos(), Expected(units, item.x, item.y, 0, 0).topLeft());
                    EXPECT_EQ(control->size(), QSize(32, 32));
                } else {
                    EXPECT_EQ(control->geometry(),
                              Expected(units, item.x, item.y, item.cx, item.cy));
                }
                EXPECT_EQ(control->isVisibleTo(&window), (item.style & res::WS_VISIBLE) != 0);
            }
            PostKey(Qt::Key_Escape);
        });
    }
}

TEST_F(DialogLayout, KindsAndStyles) {
    ProbeDlg dlg;
    RunModal(dlg, [&](QWidget& window) {
        EXPECT_EQ(window.windowTitle(), "Probe");
        EXPECT_TRUE(window.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);

        auto* edit = qobject_cast<QLineEdit*>(Item(dlg, kFirstEdit));
        ASSERT_NE(edit, nullptr);
        EXPECT_TRUE(edit->hasFrame()) << "WS_BORDER";
        EXPECT_FALSE(edit->isReadOnly());
        EXPECT_EQ(edit->focusPolicy(), Qt::StrongFocus);
        EXPECT_EQ(Item(dlg, kOffTabEdit)->focusPolicy(), Qt::ClickFocus);
        EXPECT_NE(qobject_cast<QPushButton*>(Item(dlg, kGo)), nullptr);
        auto* picture = qobject_cast<QLabel*>(Item(dlg, kPicture));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->focusPolicy(), Qt::NoFocus);
        EXPECT_FALSE(picture->testAttribute(Qt::WA_TransparentForMouseEvents)) << "SS_NOTIFY";
        for (auto* label : window.findChildren<QLabel*>()) {
            if (label != picture) {
                EXPECT_TRUE(label->testAttribute(Qt::WA_TransparentForMouseEvents));
            }
        }
        PostKey(Qt::Key_Escape);
    });
}

TEST_F(DialogLayout, TextsFitTheirControls) {
    if (qgetenv("QT_SCALE_FACTOR") == "2") {
        ASSERT_EQ(qApp->devicePixelRatio(), 2.0) << "this run is at twice the density";
    }
    for (const res::DialogTemplate& tmpl : TestResources().dialogs) {
        SCOPED_TRACE(std::string(tmpl.caption));
        ProbeDlg dlg(tmpl.id);
        RunModal(dlg, [&](QWidget& window) {
            for (auto* label : window.findChildren<QLabel*>()) {
                if (label->text().isEmpty()) continue;
                const QFontMetrics metrics = label->fontMetrics();
                EXPECT_LE(metrics.horizontalAdvance(label->text()), label->width())
                    << label->text().toStdString();
                EXPECT_LE(metrics.height(), label->height()) << label->text().toStdString();
            }
            for (auto* button : window.findChildren<QPushButton*>()) {
                const QFontMetrics metrics = button->fontMetrics();
                EXPECT_LE(metrics.horizontalAdvance(button->text()) + 6, button->width())
                    << button->text().toStdString();
                EXPECT_LE(metrics.height() + 4, button->height()) << button->text().toStdString();
            }
            for (auto* edit : window.findChildren<QLineEdit*>()) {
                EXPECT_LE(edit->fontMetrics().height() + 4, edit->height());
            }
            PostKey(Qt::Key_Escape);
        });
    }
}

}  // namespace
}  // namespace ampliq::testing
