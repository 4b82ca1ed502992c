// The help file read into the help model within its budget and written as
// HTML and as RTF, as every backend shows it, from any bytes: it must answer
// without crashing, reading out of bounds or taking long. The model must
// hold what the renderers rely on: links that lead to a target it holds, no
// character it never shows (controls, reordering controls), no word longer
// than a line may break and no letter with more marks than the budget
// allows, in the text, the title and every alternative text alike; spans
// within their table. The HTML must be ASCII with its links never nested,
// the RTF printable ASCII with its groups balanced and its anchors, links
// and headings in order within its text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/help/budget.h"
#include "platform/help/chars.h"
#include "platform/help/decode.h"
#include "platform/help/html.h"
#include "platform/help/model.h"
#include "platform/help/rtf.h"

namespace {

using namespace ampliq::platform;

void Require(bool condition) {
    if (!condition) std::abort();
}

// Text as the budget leaves it. Words break at spaces and at U+200B.
void CheckText(std::u16string_view text, std::size_t& unbroken, std::size_t& marks) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (help_text::IsHighSurrogate(c) && i + 1 < text.size() &&
            help_text::IsLowSurrogate(text[i + 1])) {
            c = help_text::CodePoint(c, text[++i]);
        }
        Require(!help_text::IsHidden(c));
        if (c == u' ' || c == 0x200b) {
            unbroken = 0;
            marks = 0;
        } else if (help_text::IsCombiningMark(c)) {
            Require(++marks <= kMaxHelpCombiningMarks);
        } else {
            marks = 0;
            Require(++unbroken <= kMaxHelpUnbrokenRun);
        }
    }
}

void CheckRuns(const HelpModel& model, const std::vector<HelpRun>& runs) {
    std::size_t unbroken = 0;
    std::size_t marks = 0;
    for (const HelpRun& run : runs) {
        Require(run.link == kNoHelpLink || run.link < model.links.size());
        if (run.kind == HelpRunKind::kPicture) {
            Require(run.picture < model.pictures.size());
            std::size_t altUnbroken = 0;
            std::size_t altMarks = 0;
            CheckText(run.text, altUnbroken, altMarks);
            unbroken = 0;
            marks = 0;
        } else if (run.kind == HelpRunKind::kText) {
            CheckText(run.text, unbroken, marks);
        } else if (run.kind == HelpRunKind::kLineBreak) {
            unbroken = 0;
            marks = 0;
        }
    }
}

void CheckModel(const HelpModel& model) {
    Require(model.title.size() <= kMaxHelpTitleCharacters);
    std::size_t unbroken = 0;
    std::size_t marks = 0;
    CheckText(model.title, unbroken, marks);
    for (const HelpBlock& block : model.blocks) {
        CheckRuns(model, block.runs);
        for (const HelpRow& row : block.rows) {
            std::size_t columns = 0;
            for (const HelpCell& cell : row.cells) {
                CheckRuns(model, cell.runs);
                Require(cell.span >= 1);
                columns += cell.span;
            }
            Require(columns <= block.columns);
        }
    }
}

void CheckHtml(const std::string& html) {
    bool inLink = false;
    for (std::size_t i = 0; i < html.size(); ++i) {
        // Only ASCII, so no character of the file gets through as markup.
        Require(static_cast<unsigned char>(html[i]) < 0x80 && html[i] != '\0');
        if (html.compare(i, 3, "<a ") == 0) {
            Require(!inLink);
            inLink = html.compare(i, 9, "<a href=\"") == 0;
        } else if (html.compare(i, 4, "</a>") == 0) {
            inLink = false;
        }
    }
    Require(!inLink);
}

void CheckRtf(const HelpRtf& rtf) {
    int depth = 0;
    for (std::size_t i = 0; i < rtf.rtf.size(); ++i) {
        const char c = rtf.rtf[i];
        Require((c >= 0x20 || c == '\n') && c < 0x7f);
        if (c == '\\') {
            ++i;  // an escaped brace, or a control word's first letter
        } else if (c == '{') {
            ++depth;
        } else if (c == '}') {
            Require(--depth >= 0);
        }
    }
    Require(depth == 0);
    std::size_t at = 0;
    for (const auto& anchor : rtf.anchors) {
        Require(anchor.position >= at && anchor.position <= rtf.length);
        at = anchor.position;
    }
    at = 0;
    for (const auto& link : rtf.links) {
        Require(link.start >= at && link.end > link.start && link.end <= rtf.length);
        at = link.end;
    }
    at = 0;
    for (const auto& heading : rtf.headings) {
        Require(heading.position >= at && heading.position <= rtf.length);
        at = heading.position;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte chooses: the file's bytes decoded as the program does,
    // or UTF-16 that no decoder made (lone surrogates, any code unit).
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::u16string text;
    if (data[0] & 1) {
        text.resize(bytes.size() / 2);
        std::memcpy(text.data(), bytes.data(), text.size() * 2);
    } else {
        text = DecodeHelpFile(bytes);
    }
    const HelpModelResult read = ReadHelpModel(text);
    if (read.fault != HelpModelFault::kNone) return 0;
    CheckModel(read.model);
    CheckHtml(HelpHtml(read.model));
    HelpRtfLook look;
    look.width = [](std::u16string_view part, unsigned) { return static_cast<int>(part.size()); };
    CheckRtf(WriteHelpRtf(read.model, look));
    return 0;
}
