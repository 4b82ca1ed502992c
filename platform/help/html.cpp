/*
 * Writes a help model out as one HTML page, in a single pass that appends to one string. Each
 * block first brings the open lists to its own depth, then writes its element, and its runs go out
 * in order with their links and marks around them. The list stack and the open link carry over
 * from one step to the next, so whatever opens a tag also records it for a later step to close.
 * The model's own strings are written through the escaping step, so they cannot add tags.
 */
#include "platform/help/html.h"

#include <cstdint>
#include <iterator>
#include <string_view>
#include <vector>

namespace ampliq::platform {
namespace {

// Good for one Run: the result is moved out of out_, and links_ points into the model, which has
// to outlive the call.
class Writer {
  public:
    std::string Run(const HelpModel& model) {
        links_ = &model.links;
        out_ += "<html><head><title>";
        Escape(model.title);
        out_ += "</title></head><body>\n";
        for (const HelpBlock& block : model.blocks) Block(block);
        // Closes the lists that the last block left open.
        Lists(0, false, false);
        out_ += "</body></html>\n";
        return std::move(out_);
    }

  private:
    void Block(const HelpBlock& block) {
        const bool item = block.kind == HelpBlockKind::kListItem;
        // This comes before the element for every kind of block, so a paragraph with indent 0 ends
        // all open lists, while one with indent 1 stays inside the outer list.
        Lists(block.indent, item, block.ordered);
        switch (block.kind) {
            case HelpBlockKind::kParagraph:
                return Element("p", block.runs);
            case HelpBlockKind::kHeading: {
                // The level has to be a single digit, which 1 to 6 is; level 2 gives "h2".
                const char name[] = {'h', static_cast<char>('0' + block.level), '\0'};
                return Element(name, block.runs);
            }
            case HelpBlockKind::kListItem:
                return Element("li", block.runs);
            case HelpBlockKind::kTable:
                return Table(block);
        }
    }

    // Opens and closes lists until `depth` are open; for an `item`, the
    // innermost an ordered one when `ordered`.
    void Lists(std::size_t depth, bool item, bool ordered) {
        // A list of the wrong kind at the right depth is closed too, and the loop below opens its
        // replacement. With a ul holding an ol open, an unordered item at depth 2 closes the ol,
        // leaving one list, then opens a ul.
        while (lists_.size() > depth ||
               (item && !lists_.empty() && lists_.size() == depth && lists_.back() != ordered)) {
            out_ += lists_.back() ? "</ol>\n" : "</ul>\n";
            lists_.pop_back();
        }
        while (lists_.size() < depth) {
            // A block knows only the kind of its own list, so levels skipped on the way down
            // become ul: an ordered item at depth 2 with nothing open writes ul, then ol.
            const bool innermost = lists_.size() + 1 == depth;
            lists_.push_back(innermost && ordered);
            out_ += lists_.back() ? "<ol>\n" : "<ul>\n";
        }
    }

    void Element(const char* name, const std::vector<HelpRun>& runs) {
        out_ += '<';
        out_ += name;
        out_ += '>';
        Runs(runs);
        out_ += "</";
        out_ += name;
        out_ += ">\n";
    }

    void Table(const HelpBlock& table) {
        out_ += "<table border=\"1\" cellpadding=\"4\" cellspacing=\"0\">\n";
        for (const HelpRow& row : table.rows) {
            out_ += "<tr>";
            for (const HelpCell& cell : row.cells) {
                out_ += cell.header ? "<th" : "<td";
                if (cell.span > 1) {
                    out_ += " colspan=\"";
                    out_ += std::to_string(cell.span);
                    out_ += '"';
                }
                out_ += '>';
                Runs(cell.runs);
                out_ += cell.header ? "</th>" : "</td>";
            }
            out_ += "</tr>\n";
        }
        out_ += "</table>\n";
    }

    // A link is written once round all its runs in a block or cell, so
    // that its target is not repeated for each; an anchor inside it closes
    // it, as links do not nest.
    void Runs(const std::vector<HelpRun>& runs) {
        for (const HelpRun& run : runs) {
            // After an anchor the next run of the same link opens it again, so a link round "a",
            // an anchor and "b" is written as two links with the anchor between them. A line break
            // has no link of its own and leaves the open one as it is.
            if (run.kind == HelpRunKind::kAnchor) {
                Link(kNoHelpLink);
            } else if (run.kind != HelpRunKind::kLineBreak) {
                Link(run.link);
            }
            switch (run.kind) {
                case HelpRunKind::kText:
                    Marked(run, [&] { Escape(run.text); });
                    break;
                case HelpRunKind::kLineBreak:
                    out_ += "<br />";
                    break;
                case HelpRunKind::kAnchor:
                    out_ += "<a name=\"";
                    Escape(run.text);
                    out_ += "\"></a>";
                    break;
                case HelpRunKind::kPicture:
                    Marked(run, [&] {
                        out_ += "<img src=\"";
                        out_ += HelpPictureName(run.picture);
                        out_ += "\" alt=\"";
                        Escape(run.text);
                        out_ += "\" />";
                    });
                    break;
            }
        }
        // The link has to end before the block's or cell's end tag is written, and the next call
        // must start with none open.
        Link(kNoHelpLink);
    }

    // Closes the link open, if another, and opens `link`.
    void Link(std::size_t link) {
        // Neighbouring runs with the same target return here and so share one element; two runs
        // without a link write nothing either.
        if (link == link_) return;
        if (link_ != kNoHelpLink) out_ += "</a>";
        link_ = link;
        if (link_ == kNoHelpLink) return;
        out_ += "<a href=\"#";
        Escape((*links_)[link_]);
        out_ += "\">";
    }

    // The run's marks around what `inner` writes.
    template <typename Inner>
    void Marked(const HelpRun& run, Inner inner) {
        // Start tags go out in table order and end tags in reverse, so that they nest: bold italic
        // "x" becomes <b><i>x</i></b>.
        static constexpr struct {
            unsigned mark;
            const char* start;
            const char* end;
        } kMarks[] = {
            {kHelpBold, "<b>", "</b>"},          {kHelpItalic, "<i>", "</i>"},
            {kHelpCode, "<code>", "</code>"},    {kHelpSuperscript, "<sup>", "</sup>"},
            {kHelpSubscript, "<sub>", "</sub>"},
        };
        for (const auto& mark : kMarks) {
            if (run.marks & mark.mark) out_ += mark.start;
        }
        inner();
        for (auto it = std::rbegin(kMarks); it != std::rend(kMarks); ++it) {
            if (run.marks & it->mark) out_ += it->end;
        }
    }

    // ASCII as itself but for markup's own characters; everything else,
    // lone surrogates as U+FFFD, as a reference.
    void Escape(std::u16string_view text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            char32_t c = text[i];
            if (c >= 0xd800 && c <= 0xdbff && i + 1 < text.size() && text[i + 1] >= 0xdc00 &&
                text[i + 1] <= 0xdfff) {
                // The high half gives the upper ten bits and the low half the lower ten: d83d de00
                // is 10000 + f400 + 200 = 1f600 in hex, written as &#128512;. The ++i steps over
                // the low half so that it is not read again.
                c = 0x10000 + ((c - 0xd800) << 10) + (text[++i] - 0xdc00);
            } else if (c >= 0xd800 && c <= 0xdfff) {
                c = 0xfffd;
            }
            if (c == u'&') {
                out_ += "&amp;";
            } else if (c == u'<') {
                out_ += "&lt;";
            } else if (c == u'>') {
                out_ += "&gt;";
            } else if (c == u'"') {
                // Needed because link targets, anchor names and alternative texts stand inside
                // double quotes.
                out_ += "&quot;";
            } else if (c >= 0x20 && c < 0x7f) {
                out_ += static_cast<char>(c);
            } else {
                // Control characters come here as well as those beyond ASCII; a tab is written as
                // &#9;.
                out_ += "&#";
                out_ += std::to_string(static_cast<std::uint32_t>(c));
                out_ += ';';
            }
        }
    }

    std::string out_;
    const std::vector<std::u16string>* links_ = nullptr;
    std::size_t link_ = kNoHelpLink;  // the link open
    std::vector<bool> lists_;         // open lists, ordered or not, outermost first
};

}  // namespace

std::string HelpPictureName(std::size_t index) {
    std::string name = "picture:";
    name += std::to_string(index);
    return name;
}

std::string HelpHtml(const HelpModel& model) {
    return Writer().Run(model);
}

}  // namespace ampliq::platform
