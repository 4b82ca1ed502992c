#include "platform/help/rtf.h"

#include <algorithm>
#include <cstdint>

namespace ampliq::platform {
namespace {

// Twips: a list's indent for each level, and the room between columns.
constexpr int kListIndent = 360;
constexpr int kColumnGap = 360;
constexpr std::size_t kLongestUnbroken = 600;  // characters

class Writer {
  public:
    explicit Writer(const HelpRtfLook& look) : look_(look) {}

    HelpRtf Run(const HelpModel& model) {
        links_ = &model.links;
        out_.rtf += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fswiss\\fcharset0 ";
        for (char c : look_.face) {
            if (c >= 0x20 && c < 0x7f && c != '\\' && c != '{' && c != '}' && c != ';')
                out_.rtf += c;
        }
        out_.rtf += ";}{\\f1\\fmodern\\fcharset0 Courier New;}}";
        out_.rtf += "{\\colortbl;\\red0\\green0\\blue238;}\n";
        // Plain: the control may start out bold, in its system font.
        out_.rtf += "\\plain\\f0\\fs" + std::to_string(look_.halfPoints);
        for (const HelpBlock& block : model.blocks) Block(block);
        out_.rtf += "}";
        return std::move(out_);
    }

  private:
    void Block(const HelpBlock& block) {
        const int indent = static_cast<int>(block.indent) * kListIndent;
        const int before = first_ ? 0 : block.gap > 1 ? look_.halfPoints * 10 / 2 : 0;
        if (block.kind == HelpBlockKind::kTable) return Table(block, indent, before);
        Paragraph(before);
        switch (block.kind) {
            case HelpBlockKind::kParagraph:
                Indent(indent, 0);
                return Runs(block.runs);
            case HelpBlockKind::kHeading:
                return Heading(block);
            case HelpBlockKind::kListItem:
                return Item(block, indent);
            case HelpBlockKind::kTable:
                return;
        }
    }

    // Ends the paragraph before (a paragraph end is a character) and starts
    // one with `before` twips above it.
    void Paragraph(int before) {
        if (!first_) {
            out_.rtf += "\\par\n";
            ++out_.length;
        }
        first_ = false;
        start_ = true;
        unbroken_ = 0;
        out_.rtf += "\\pard\\sb" + std::to_string(before);
    }

    void Indent(int left, int first) {
        out_.rtf += "\\li" + std::to_string(left) + "\\fi" + std::to_string(first) + ' ';
    }

    void Heading(const HelpBlock& block) {
        static constexpr int kScale[] = {200, 160, 130, 115, 100, 100};
        const int size = look_.halfPoints * kScale[std::clamp(block.level, 1, 6) - 1] / 100;
        out_.rtf += "\\sa" + std::to_string(look_.halfPoints * 10 / 4);
        Indent(0, 0);
        out_.headings.push_back({out_.length, block.level});
        out_.rtf += "{\\b\\fs" + std::to_string(size) + ' ';
        Runs(block.runs);
        out_.rtf += '}';
    }

    void Item(const HelpBlock& block, int indent) {
        out_.rtf += "\\tx" + std::to_string(indent);
        Indent(indent, -kListIndent);
        if (block.ordered) {
            Text(NumberOf(block.number) + u".");
        } else {
            Text(u"\u2022");
        }
        Tab();
        start_ = true;
        Runs(block.runs);
    }

    static std::u16string NumberOf(std::size_t number) {
        std::u16string text;
        for (char c : std::to_string(number)) text += static_cast<char16_t>(c);
        return text;
    }

    // Each row a paragraph, its cells apart by tabs at stops after each
    // column's widest cell; the last cell's lines wrap under its own start.
    void Table(const HelpBlock& table, int indent, int before) {
        std::vector<int> widths(std::max<std::size_t>(table.columns, 1), 0);
        for (const HelpRow& row : table.rows) {
            std::size_t column = 0;
            for (const HelpCell& cell : row.cells) {
                if (cell.span == 1 && column < widths.size())
                    widths[column] = std::max(widths[column], Width(cell));
                column += cell.span;
            }
        }
        std::vector<int> stops;
        int x = indent;
        for (std::size_t c = 0; c + 1 < widths.size(); ++c) {
            x += std::min(widths[c], look_.widestColumn) + kColumnGap;
            stops.push_back(x);
        }
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            Paragraph(r == 0 ? before : 0);
            for (int stop : stops) out_.rtf += "\\tx" + std::to_string(stop);
            const int hang = stops.empty() ? indent : stops.back();
            Indent(hang, indent - hang);
            cell_ = true;
            bool firstCell = true;
            for (const HelpCell& cell : table.rows[r].cells) {
                if (!firstCell) Tab();
                firstCell = false;
                start_ = true;
                if (cell.header) out_.rtf += "{\\b ";
                Runs(cell.runs);
                if (cell.header) out_.rtf += '}';
                for (std::size_t more = 1; more < cell.span; ++more) Tab();
            }
            cell_ = false;
        }
    }

    int Width(const HelpCell& cell) const {
        if (!look_.width) return 0;
        int width = 0;
        for (const HelpRun& run : cell.runs) {
            if (run.kind == HelpRunKind::kText || run.kind == HelpRunKind::kPicture) {
                width +=
                    look_.width(run.text, run.marks | (cell.header ? unsigned{kHelpBold} : 0u));
            } else if (run.kind == HelpRunKind::kLineBreak) {
                width += look_.width(u" ", run.marks);
            }
        }
        return width;
    }

    void Runs(const std::vector<HelpRun>& runs) {
        for (const HelpRun& run : runs) {
            switch (run.kind) {
                case HelpRunKind::kText:
                    Marked(run, [&] { Text(run.text); });
                    break;
                case HelpRunKind::kPicture:
                    Marked(run, [&] { Text(run.text); });
                    break;
                case HelpRunKind::kLineBreak:
                    if (cell_) {
                        Text(u" ");
                    } else {
                        LineBreak();
                    }
                    break;
                case HelpRunKind::kAnchor:
                    out_.anchors.push_back({run.text, out_.length});
                    break;
            }
        }
    }

    template <typename Inner>
    void Marked(const HelpRun& run, Inner inner) {
        static constexpr struct {
            unsigned mark;
            const char* word;
        } kMarks[] = {{kHelpBold, "\\b"},
                      {kHelpItalic, "\\i"},
                      {kHelpCode, "\\f1"},
                      {kHelpSuperscript, "\\super"},
                      {kHelpSubscript, "\\sub"}};
        out_.rtf += '{';
        const std::size_t words = out_.rtf.size();
        for (const auto& mark : kMarks) {
            if (run.marks & mark.mark) out_.rtf += mark.word;
        }
        if ((run.marks & (kHelpSuperscript | kHelpSubscript)) && look_.scriptHalfPoints > 0)
            out_.rtf += "\\fs" + std::to_string(look_.scriptHalfPoints);
        if (run.link != kNoHelpLink) out_.rtf += "\\ul\\cf1";
        // A space ends a control word; after none it would be text.
        if (out_.rtf.size() > words) out_.rtf += ' ';
        const std::size_t start = out_.length;
        inner();
        out_.rtf += '}';
        if (run.link == kNoHelpLink || out_.length == start) return;
        // The runs of one link make one, its target copied once; so do
        // links one after another to the same place.
        if (!out_.links.empty() && out_.links.back().end == start &&
            (link_ == run.link || out_.links.back().target == (*links_)[run.link])) {
            out_.links.back().end = out_.length;
        } else {
            out_.links.push_back({start, out_.length, (*links_)[run.link]});
        }
        link_ = run.link;
    }

    void Tab() {
        out_.rtf += "\\tab ";
        ++out_.length;
    }

    // Each UTF-16 code unit is one character of the control.
    void Text(std::u16string_view text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            char16_t c = text[i];
            const bool high = c >= 0xd800 && c <= 0xdbff;
            const bool low = c >= 0xdc00 && c <= 0xdfff;
            if (high && i + 1 < text.size() && text[i + 1] >= 0xdc00 && text[i + 1] <= 0xdfff) {
                Unit(c);
                Unit(text[++i]);
                start_ = false;
                continue;
            }
            if (high || low) c = 0xfffd;
            if (c == u'\t') c = u' ';
            // Controls, and the characters that the control keeps for
            // tables and objects or takes as line and paragraph ends.
            if (c < 0x20 || (c >= 0x7f && c < 0xa0) || (c >= 0xfff9 && c <= 0xfffc)) c = 0xfffd;
            if (c == 0x2028 || c == 0x2029) c = u' ';
            // HTML shows no space at a block's start.
            if (c == u' ' && start_) continue;
            start_ = false;
            // Where a long word may break: not every version of the control
            // breaks lines there, and one that cannot break a long word
            // lays it out in time that grows with the square of its length.
            if (c == 0x200b) {
                LineBreak();
                continue;
            }
            // A space far into a line's text becomes a line break (both are
            // one character): some versions of the control wrap a long
            // stretch of text without one in time that grows with the
            // square of its length.
            if (c == u' ' && unbroken_ >= kLongestUnbroken) {
                LineBreak();
                continue;
            }
            Unit(c);
        }
    }

    void LineBreak() {
        out_.rtf += "\\line ";
        ++out_.length;
        unbroken_ = 0;
        start_ = true;
    }

    void Unit(char16_t c) {
        ++out_.length;
        ++unbroken_;
        if (c == u'\\' || c == u'{' || c == u'}') {
            out_.rtf += '\\';
            out_.rtf += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7f) {
            out_.rtf += static_cast<char>(c);
        } else {
            // \uN takes a signed 16-bit number; '?' is the character that
            // readers without Unicode show, which \uc1 has them skip.
            out_.rtf += "\\u" + std::to_string(static_cast<std::int16_t>(c)) + '?';
        }
    }

    const HelpRtfLook& look_;
    HelpRtf out_;
    bool first_ = true;
    bool cell_ = false;
    bool start_ = true;         // nothing of the block (or cell) written yet
    std::size_t unbroken_ = 0;  // characters since the last line break
    const std::vector<std::u16string>* links_ = nullptr;
    std::size_t link_ = kNoHelpLink;  // of the last link written
};

}  // namespace

HelpRtf WriteHelpRtf(const HelpModel& model, const HelpRtfLook& look) {
    return Writer(look).Run(model);
}

std::optional<std::size_t> HelpRtfAnchorPosition(const HelpRtf& rtf, std::u16string_view name) {
    for (const HelpRtfAnchor& anchor : rtf.anchors) {
        if (anchor.name == name) return anchor.position;
    }
    return std::nullopt;
}

std::pair<std::size_t, std::size_t> HelpRtfTopicRange(const HelpRtf& rtf, std::size_t position) {
    const HelpRtfHeading* start = nullptr;
    for (const HelpRtfHeading& heading : rtf.headings) {
        if (heading.position > position) break;
        start = &heading;
    }
    std::size_t end = rtf.length;
    for (const HelpRtfHeading& heading : rtf.headings) {
        if (heading.position > (start ? start->position : position) &&
            (start == nullptr || heading.level <= start->level)) {
            end = heading.position;
            break;
        }
    }
    return {start ? start->position : 0, end};
}

const HelpRtfLink* HelpRtfLinkAt(const HelpRtf& rtf, std::size_t position) {
    const auto it =
        std::upper_bound(rtf.links.begin(), rtf.links.end(), position,
                         [](std::size_t at, const HelpRtfLink& link) { return at < link.end; });
    return it != rtf.links.end() && it->start <= position ? &*it : nullptr;
}

}  // namespace ampliq::platform
