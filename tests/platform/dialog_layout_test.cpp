// Dialogs made from templates: controls in template order, the kinds and
// styles, positions in dialog units of the template's font, and texts that
// fit their controls. CTest runs these once more at twice the pixel density.
#include <QFontInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform_fixture.h"

namespace ampliq::testing {
namespace {

using namespace platform;

using DialogLayoutTest = PlatformTest;

// The probe dialog in pixels where the template's font is replaced by DejaVu
// Sans 8 pt (Debian's fonts-dejavu-core), whose dialog units are 7 / 4 pixels
// across and 13 / 8 down, halves rounded up; in template order. The icon of
// other templates takes the icon's size instead.
constexpr QSize kProbePixelSize{329, 179};
// Each row is x, y, width, height. A width of 50 units gives 50 x 7 / 4 = 87.5, hence 88; a height
// of 14 gives 14 x 13 / 8 = 22.75, hence 23.
constexpr QRect kProbePixels[] = {
    {229, 11, 88, 23}, {12, 11, 175, 49}, {61, 75, 98, 23},   {61, 106, 98, 23},  {61, 137, 98, 23},
    {12, 80, 32, 13},  {229, 62, 88, 23}, {175, 137, 35, 23}, {175, 106, 35, 23},
};

// QFontInfo tells the family really used for drawing, while the font itself still carries the name
// that was asked for. The pixel table holds only when both this family and the size match.
bool IsKnownFont(const QFont& font) {
    return QFontInfo(font).family() == "DejaVu Sans" && font.pointSize() == 8;
}

TEST_F(DialogLayoutTest, ControlsStandWhereTheTemplateSaysInItsFontsDialogUnits) {
    // Set inside the modal loop but read after it: GTEST_SKIP returns from the function it stands
    // in, so within the script it would leave before Escape is posted.
    bool knownFont = false;
    ProbeDlg dlg;
    RunModal(dlg, [&](QWidget& window) {
        EXPECT_EQ(window.font().family(), "MS Sans Serif") << "asked for by name";
        EXPECT_EQ(window.font().pointSize(), 8);
        EXPECT_FALSE(QFontInfo(window.font()).family().isEmpty()) << "substituted";
        EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "no sizing border";
        knownFont = IsKnownFont(window.font());
        if (knownFont) {
            EXPECT_EQ(window.size(), kProbePixelSize);
            for (std::size_t i = 0; i < std::size(kProbePixels); ++i) {
                EXPECT_EQ(DialogItemAt(dlg, static_cast<int>(i))->geometry(), kProbePixels[i])
                    << "control " << i;
            }
        }
        // The key goes through the event queue, so the script returns first and the dialog's own
        // loop then handles Escape and ends.
        PostKey(Qt::Key_Escape);
    });
    if (!knownFont) GTEST_SKIP() << "the pixels are known for DejaVu Sans only";
}

TEST_F(DialogLayoutTest, ControlsAreDirectChildrenInTemplateOrder) {
    for (const platform::DialogTemplate& tmpl : TestResources().dialogs) {
        if (tmpl.id == kBrokenDialog) continue;
        SCOPED_TRACE(std::string(tmpl.caption));
        ProbeDlg dlg(tmpl.id);
        RunModal(dlg, [&](QWidget& window) {
            // Direct children only, so widgets that a control holds inside itself don't shift the
            // indices. Qt lists children in the order they were added, unless one is raised or
            // lowered, which is what lets index i stand for the template's control i.
            const auto children = window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            // Must hold before the loop indexes children by template position. A failure returns
            // from the script without posting Escape, and the fixture's watchdog then ends the
            // dialog.
            ASSERT_EQ(children.size(), static_cast<qsizetype>(tmpl.controls.size()));
            for (std::size_t i = 0; i < tmpl.controls.size(); ++i) {
                const platform::ControlTemplate& item = tmpl.controls[i];
                const QWidget* control = children[static_cast<qsizetype>(i)];
                SCOPED_TRACE(i);
                // Controls that carry kNoId have no number to compare; their place in the order is
                // still covered by the count and the checks below.
                if (item.id != platform::kNoId) {
                    EXPECT_EQ(DialogItemId(control), item.id);
                }
                if (item.kind == platform::ControlKind::StaticIcon) {
                    EXPECT_EQ(control->size(), QSize(32, 32));
                }
                // isVisibleTo asks whether the control would show once the window does, so the
                // result reflects the control's own hidden state and not the window's.
                EXPECT_EQ(control->isVisibleTo(&window), (item.style & platform::WS_VISIBLE) != 0);
            }
            PostKey(Qt::Key_Escape);
        });
    }
}

TEST_F(DialogLayoutTest, KindsAndStyles) {
    ProbeDlg dlg;
    RunModal(dlg, [&](QWidget& window) {
        EXPECT_EQ(window.windowTitle(), "Probe");
        EXPECT_TRUE(window.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);

        // The cast yields null for a widget of another class, so it tests the control's kind as
        // well as giving access to it.
        auto* edit = qobject_cast<QLineEdit*>(Item(dlg, kFirstEdit));
        ASSERT_NE(edit, nullptr);
        EXPECT_TRUE(edit->hasFrame()) << "WS_BORDER";
        EXPECT_FALSE(edit->isReadOnly());
        EXPECT_EQ(edit->focusPolicy(), Qt::StrongFocus);
        // ClickFocus takes the focus from the mouse but is passed over by Tab; StrongFocus above
        // accepts both.
        EXPECT_EQ(Item(dlg, kOffTabEdit)->focusPolicy(), Qt::ClickFocus);
        EXPECT_NE(qobject_cast<QPushButton*>(Item(dlg, kGo)), nullptr);
        auto* picture = qobject_cast<QLabel*>(Item(dlg, kPicture));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->focusPolicy(), Qt::NoFocus);
        EXPECT_FALSE(picture->testAttribute(Qt::WA_TransparentForMouseEvents)) << "SS_NOTIFY";
        for (auto* label : window.findChildren<QLabel*>()) {
            // Labels other than the picture let mouse events through to the widget beneath them,
            // so a click on their text acts as a click on the dialog.
            if (label != picture) {
                EXPECT_TRUE(label->testAttribute(Qt::WA_TransparentForMouseEvents));
            }
        }
        PostKey(Qt::Key_Escape);
    });
}

TEST_F(DialogLayoutTest, TextsFitTheirControls) {
    // Guards the run at double density: if the scale factor had no effect, the checks below would
    // merely repeat the ordinary run.
    if (qgetenv("QT_SCALE_FACTOR") == "2") {
        ASSERT_EQ(qApp->devicePixelRatio(), 2.0) << "this run is at twice the density";
    }
    for (const platform::DialogTemplate& tmpl : TestResources().dialogs) {
        if (tmpl.id == kBrokenDialog) continue;
        SCOPED_TRACE(std::string(tmpl.caption));
        ProbeDlg dlg(tmpl.id);
        RunModal(dlg, [&](QWidget& window) {
            for (auto* label : window.findChildren<QLabel*>()) {
                if (label->text().isEmpty()) continue;
                const QFontMetrics metrics = label->fontMetrics();
                // Width is measured as a single line, without wrapping.
                EXPECT_LE(metrics.horizontalAdvance(label->text()), label->width())
                    << label->text().toStdString();
                EXPECT_LE(metrics.height(), label->height()) << label->text().toStdString();
            }
            for (auto* button : window.findChildren<QPushButton*>()) {
                const QFontMetrics metrics = button->fontMetrics();
                // Buttons need room beyond the text, 6 pixels across and 4 down: one of 88 x 23
                // can take a text 82 wide in a font 19 high.
                EXPECT_LE(metrics.horizontalAdvance(button->text()) + 6, button->width())
                    << button->text().toStdString();
                EXPECT_LE(metrics.height() + 4, button->height()) << button->text().toStdString();
            }
            for (auto* edit : window.findChildren<QLineEdit*>()) {
                // Only the height counts here, since a line edit scrolls a text that is too wide.
                EXPECT_LE(edit->fontMetrics().height() + 4, edit->height());
            }
            PostKey(Qt::Key_Escape);
        });
    }
}

}  // namespace
}  // namespace ampliq::testing
