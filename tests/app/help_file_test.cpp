// The help file as the help engine's text browser reads it: every topic the
// program asks for must be there, and every link must lead somewhere.

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QXmlStreamReader>
#include <string_view>

#include "platform/help/file_check.h"

namespace {

// A file that cannot be opened fails the test without stopping it: the caller goes on with an
// empty string.
QString ReadHelpFile() {
    QFile file(QStringLiteral(AMPLIQ_HELP_FILE));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << AMPLIQ_HELP_FILE;
    return QString::fromUtf8(file.readAll());
}

// Anchor names as Qt's rich-text engine sees them, which is what decides
// whether the browser can scroll to a topic.
QSet<QString> AnchorNames(const QString& html) {
    QTextDocument document;
    document.setHtml(html);
    QSet<QString> names;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            // One fragment can carry several anchor names, so all of them are collected.
            for (const QString& name : it.fragment().charFormat().anchorNames()) names.insert(name);
        }
    }
    return names;
}

TEST(HelpFileTest, is_well_formed) {
    QXmlStreamReader reader(ReadHelpFile());
    while (!reader.atEnd()) reader.readNext();
    // atEnd() also turns true at the first error, so the loop above ends on a malformed file and
    // the error is still there to report.
    EXPECT_FALSE(reader.hasError())
        << reader.errorString().toStdString() << " at line " << reader.lineNumber();
}

TEST(HelpFileTest, has_a_topic_for_each_help_context) {
    const QSet<QString> names = AnchorNames(ReadHelpFile());
    // Anchors are named by the context number in decimal: 0x20066 is 131072 + 102 = 131174.
    EXPECT_TRUE(names.contains(QStringLiteral("131174"))) << "calculator (0x20066)";
    EXPECT_TRUE(names.contains(QStringLiteral("131172"))) << "About box (0x20064)";
}

TEST(HelpFileTest, every_link_leads_to_a_topic) {
    const QString html = ReadHelpFile();
    const QSet<QString> names = AnchorNames(html);
    static const QRegularExpression link(QStringLiteral("href=\"([^\"]*)\""));
    int links = 0;
    for (const auto& match : link.globalMatch(html)) {
        const QString target = match.captured(1);
        ++links;
        // Stops at the first link without a '#', since mid(1) below drops that character:
        // "#131174" is looked up as "131174".
        ASSERT_TRUE(target.startsWith(u'#')) << "leaves the file: " << target.toStdString();
        EXPECT_TRUE(names.contains(target.mid(1))) << "no topic " << target.toStdString();
    }
    // Without a match the loop never runs, and the test would pass having checked nothing.
    EXPECT_GT(links, 0);
}

TEST(HelpFileTest, is_far_within_the_help_engines_limits) {
    const QString html = ReadHelpFile();
    EXPECT_LT(html.size(), qsizetype(ampliq::platform::kMaxHelpFileBytes / 10));
    // The view borrows html's buffer, so html must outlive it unchanged.
    const std::u16string_view text(reinterpret_cast<const char16_t*>(html.utf16()),
                                   static_cast<std::size_t>(html.size()));
    EXPECT_EQ(ampliq::platform::CheckHelpFile(text), ampliq::platform::HelpFileFault::kNone);
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before the application object, which picks its platform plugin when constructed;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
