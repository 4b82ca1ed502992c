// The About box on its own: its texts, its one button, its ways out.
#include "ui/about_box.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <functional>
#include <string>
#include <vector>

#include "ui_fixture.h"

namespace ampliq {
namespace {

using namespace platform;
using testing::UiTest;

using AboutBoxTest = UiTest;

std::vector<QLabel*> TextsOf(QWidget* window) {
    std::vector<QLabel*> texts;
    for (QLabel* label : window->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (!label->text().isEmpty()) texts.push_back(label);
    return texts;
}

TEST_F(AboutBoxTest, ShowsNameVersionNoticeAndLicence) {
    CAboutBox about;
    Run(about, [&] {
        QWidget* window = Widget(about);
        EXPECT_EQ(window->windowTitle().toStdString(), "About Ampliq");
        std::vector<std::string> lines;
        for (QLabel* label : TextsOf(window)) lines.push_back(label->text().toStdString());
        ASSERT_EQ(lines.size(), 6u);
        EXPECT_EQ(lines[0], "Ampliq Version 1.0");
        // Each word may stand in any of the lines, so the notice can be reworded or moved between
        // labels without breaking this check.
        for (const char* word : {"Ampliq developers", "MIT", "share"}) {
            bool found = false;
            for (const std::string& line : lines) found |= line.find(word) != std::string::npos;
            EXPECT_TRUE(found) << word;
        }
        Key(Qt::Key_Escape);
    });
}

// A text wider than its control would wrap into the clipped second line.
TEST_F(AboutBoxTest, EveryTextFitsItsControl) {
    CAboutBox about;
    Run(about, [&] {
        for (QLabel* label : TextsOf(Widget(about))) {
            // Measured in the label's own font, which may differ from the window's; a text exactly
            // as wide as its label still passes.
            const int width = QFontMetrics(label->font()).horizontalAdvance(label->text());
            EXPECT_LE(width, label->width()) << label->text().toStdString();
        }
        Key(Qt::Key_Escape);
    });
}

TEST_F(AboutBoxTest, OkIsTheFocusAndTheDefault) {
    struct Way {
        const char* name;
        // Takes the box as an argument because each one is created later, inside the loop; the
        // ways that only press a key ignore it.
        std::function<void(CAboutBox&)> end;
        int endCode;
    };
    const std::vector<Way> ways{
        {"Enter", [](CAboutBox&) { Key(Qt::Key_Return); }, IDOK},
        {"Space", [](CAboutBox&) { Key(Qt::Key_Space); }, IDOK},
        {"click on OK", [](CAboutBox& a) { Click(Item(a, IDOK)); }, IDOK},
        {"Escape", [](CAboutBox&) { Key(Qt::Key_Escape); }, IDCANCEL},
        {"Alt+F4", [](CAboutBox&) { Key(Qt::Key_F4, Qt::AltModifier); }, IDCANCEL},
        {"caption close button", [](CAboutBox& a) { Widget(a)->close(); }, IDCANCEL},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // Each way ends its dialog, so every round needs a fresh box.
        CAboutBox about;
        EXPECT_EQ(Run(about,
                      [&] {
                          // Focus and default look are checked before the way out is tried, since
                          // that closes the window they are read from.
                          EXPECT_EQ(FocusId(), IDOK);
                          EXPECT_TRUE(HasDefaultButtonLook(Item(about, IDOK)));
                          way.end(about);
                      }),
                  way.endCode);
    }
}

}  // namespace
}  // namespace ampliq
