// The help file the program ships (res/help/ampliq.html), read as the
// program reads it (DecodeHelpFile, then ReadHelpModel within its budget):
// every topic the program asks for must be there, and every link must lead
// to one of them.

#include <gtest/gtest.h>

#include <QFile>
#include <QXmlStreamReader>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/help/budget.h"
#include "platform/help/decode.h"
#include "platform/help/model.h"

namespace ampliq::platform {
namespace {

std::string ReadHelpFileBytes() {
    std::ifstream file(AMPLIQ_HELP_FILE, std::ios::binary);
    EXPECT_TRUE(file.good()) << AMPLIQ_HELP_FILE;
    return {std::istreambuf_iterator<char>(file), {}};
}

HelpModelResult ReadHelpFile() {
    return ReadHelpModel(DecodeHelpFile(ReadHelpFileBytes()));
}

// Every run of the model's blocks and table cells.
std::vector<const HelpRun*> Runs(const HelpModel& model) {
    std::vector<const HelpRun*> runs;
    for (const HelpBlock& block : model.blocks) {
        for (const HelpRun& run : block.runs) runs.push_back(&run);
        for (const HelpRow& row : block.rows) {
            for (const HelpCell& cell : row.cells) {
                for (const HelpRun& run : cell.runs) runs.push_back(&run);
            }
        }
    }
    return runs;
}

std::set<std::u16string> AnchorNames(const HelpModel& model) {
    std::set<std::u16string> names;
    for (const HelpRun* run : Runs(model)) {
        if (run->kind == HelpRunKind::kAnchor) names.insert(run->text);
    }
    return names;
}

TEST(ShippedHelpFileTest, is_well_formed) {
    QFile file(QStringLiteral(AMPLIQ_HELP_FILE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader reader(&file);
    while (!reader.atEnd()) reader.readNext();
    EXPECT_FALSE(reader.hasError())
        << reader.errorString().toStdString() << " at line " << reader.lineNumber();
}

TEST(ShippedHelpFileTest, is_far_within_the_help_engines_budget) {
    EXPECT_LT(ReadHelpFileBytes().size(), kMaxHelpFileBytes / 10);
    EXPECT_EQ(ReadHelpFile().fault, HelpModelFault::kNone);
}

TEST(ShippedHelpFileTest, has_a_topic_for_each_help_context) {
    const std::set<std::u16string> names = AnchorNames(ReadHelpFile().model);
    EXPECT_TRUE(names.contains(u"131174")) << "calculator (0x20066)";
    EXPECT_TRUE(names.contains(u"131172")) << "About box (0x20064)";
}

TEST(ShippedHelpFileTest, every_link_leads_to_a_topic) {
    const HelpModelResult read = ReadHelpFile();
    const std::set<std::u16string> names = AnchorNames(read.model);
    std::set<std::u16string> targets;
    for (const HelpRun* run : Runs(read.model)) {
        if (run->link != kNoHelpLink) targets.insert(read.model.links.at(run->link));
    }
    EXPECT_FALSE(targets.empty());
    for (const std::u16string& target : targets) {
        EXPECT_TRUE(names.contains(target))
            << "no topic " << std::string(target.begin(), target.end());
    }
    // A link out of the file would show as text, not as a link.
    const std::string bytes = ReadHelpFileBytes();
    const auto count = [&bytes](std::string_view what) {
        std::size_t n = 0;
        for (std::size_t at = bytes.find(what); at != std::string::npos;
             at = bytes.find(what, at + 1)) {
            ++n;
        }
        return n;
    };
    EXPECT_EQ(count("href=\""), count("href=\"#"));
}

}  // namespace
}  // namespace ampliq::platform
