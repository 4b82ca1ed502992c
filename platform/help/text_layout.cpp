// The help model laid out as plain text in lines.
#include <string>

#include "platform/help/decode.h"
#include "platform/help/text_lines.h"

namespace ampliq::platform {
namespace {

using help_text::Lines;

// A tab in preformatted text at column 5 becomes 3 spaces, at column 8 a full 8.
constexpr std::size_t kTabStops = 8;

// Walks the blocks once, in order, and writes them through one Lines, which holds breaks, indents
// and markers back until a line opens. pre_ and table_ are modes that a block sets around its runs
// and that Runs and Text read; script_ tracks the mark now open. An object serves one Run, since
// Finish moves the text out.
class Layout {
  public:
    HelpPage Run(const HelpModel& model) {
        for (const HelpBlock& block : model.blocks) Block(block);
        return lines_.Finish(model.title);
    }

  private:
    void Block(const HelpBlock& block) {
        // Only requests the gap: the largest request since the last opened line wins, so blocks
        // that show nothing do not add up blank lines.
        lines_.Break(block.gap);
        lines_.SetIndent(4 * block.indent);
        switch (block.kind) {
            case HelpBlockKind::kParagraph:
                return Runs(block.runs);
            case HelpBlockKind::kHeading:
                return Heading(block);
            case HelpBlockKind::kPreformatted:
                pre_ = true;
                Runs(block.runs);
                pre_ = false;
                return;
            case HelpBlockKind::kListItem:
                return Item(block);
            case HelpBlockKind::kTable:
                table_ = true;
                for (std::size_t i = 0; i < block.rows.size(); ++i) Row(block.rows[i], i == 0);
                table_ = false;
                return;
        }
    }

    void Heading(const HelpBlock& block) {
        // Spaces left at the end of the line before would be cut later,
        // under the heading's start.
        lines_.TrimLine();
        // Taken before the pending line ends are written; WidestLineSince sees those as empty
        // lines and leaves the indent out.
        const std::size_t start = lines_.Size();
        Runs(block.runs);
        const std::size_t width = lines_.WidestLineSince(start);
        // A level 2 heading "Keys" gets "----"; deeper levels and headings without text get no
        // underline.
        if (block.level > 2 || width == 0) return;
        lines_.Break(1);
        for (std::size_t i = 0; i < width; ++i) lines_.Put(block.level == 1 ? u'=' : u'-');
    }

    void Item(const HelpBlock& block) {
        // The marker replaces the indent: at indent 1, two spaces, the bullet and a space fill the
        // same 4 columns that the item's later lines are indented by. The indent must be at least
        // 1 here, or the count falls below zero.
        std::u16string marker(2 + 4 * (block.indent - 1), u' ');
        if (block.ordered) {
            for (char c : std::to_string(block.number)) marker += static_cast<char16_t>(c);
            marker += u". ";
        } else {
            marker += u"\u2022 ";
        }
        lines_.SetMarker(std::move(marker));
        Runs(block.runs);
        // An item that showed nothing leaves no marker to the next block.
        lines_.SetMarker({});
    }

    void Row(const HelpRow& row, bool first) {
        lines_.Break(1);
        std::vector<std::size_t> widths;
        bool header = false;
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
            // The tab even after an empty cell, so that columns stay in place.
            if (i > 0) {
                lines_.Tab();
            } else {
                // Writes the line end and indent before the cell is measured, and gives a row with
                // an empty first cell its line.
                lines_.Open();
            }
            const std::size_t start = lines_.Size();
            Runs(row.cells[i].runs);
            widths.push_back(lines_.WidthSince(start));
            // A cell spanning 3 columns adds two tabs; the next cell's own tab makes the third.
            for (std::size_t more = 1; more < row.cells[i].span; ++more) lines_.Tab();
            header = header || row.cells[i].header;
        }
        // One header cell in the first row is enough to underline the whole row.
        if (!first || !header) return;
        lines_.Break(1);
        for (std::size_t i = 0; i < widths.size(); ++i) {
            if (i > 0) lines_.Tab();
            // Cells "Key" and "" give "---", a tab and "-".
            for (std::size_t n = std::max<std::size_t>(widths[i], 1); n > 0; --n) lines_.Put(u'-');
        }
    }

    void Runs(const std::vector<HelpRun>& runs) {
        for (const HelpRun& run : runs) {
            switch (run.kind) {
                case HelpRunKind::kText:
                    Script(run.marks & (kHelpSuperscript | kHelpSubscript));
                    Text(run.text);
                    break;
                case HelpRunKind::kLineBreak:
                    // Closes the script first, so that its parentheses do not reach over the line
                    // end.
                    Script(0);
                    // A table row has to stay on one line, so a break within a cell is only a
                    // space.
                    if (table_) {
                        lines_.Space();
                    } else {
                        lines_.EndLine();
                    }
                    break;
                case HelpRunKind::kAnchor:
                    lines_.Anchor(run.text);
                    break;
                case HelpRunKind::kPicture:
                    Script(run.marks & (kHelpSuperscript | kHelpSubscript));
                    Text(run.text);
                    break;
            }
        }
        // No script runs on into the next cell or block, and a cell's measured width includes the
        // closing parenthesis.
        Script(0);
    }

    void Text(std::u16string_view text) {
        for (char16_t c : text) {
            if (c == u'\u200b') {
                if (table_) {
                    lines_.Space();
                } else {
                    lines_.EndLine();
                }
            } else if (c == u'\t' && pre_) {
                lines_.TabStop(kTabStops);
            } else if (help_text::IsHtmlSpace(c) && !pre_) {
                lines_.Space();
            } else {
                lines_.Put(c);
            }
        }
    }

    // Enters or leaves a script: its mark before it, and parentheses around
    // more than a number or a word when it ends.
    void Script(unsigned script) {
        // Neighbouring runs in the same script share one mark: "n" and "+1" give ^(n+1).
        if (script == script_) return;
        if (script_ != 0) lines_.CloseMarked(scriptStart_);
        script_ = script;
        if (script == 0) return;
        lines_.PutMark(script == kHelpSuperscript ? u'^' : u'_');
        // Just past the mark, where CloseMarked can tell an empty script and drop the mark.
        scriptStart_ = lines_.Size();
    }

    Lines lines_;
    bool pre_ = false;
    bool table_ = false;
    unsigned script_ = 0;
    std::size_t scriptStart_ = 0;
};

}  // namespace

HelpPage LayOutHelpText(const HelpModel& model) {
    return Layout().Run(model);
}

}  // namespace ampliq::platform
