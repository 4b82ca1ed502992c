// The model's text as it grows: characters, runs, anchors, pictures and the
// title, each counted against the budget.
#include "platform/help/model_builder.h"

#include <algorithm>

#include "platform/help/budget.h"
#include "platform/help/chars.h"
#include "platform/help/picture.h"
#include "platform/help/references.h"
#include "text/utf16.h"

namespace ampliq::platform::help_text {

// White space is only noted here; the next visible character writes it as one space, so a run of
// any length collapses and white space at a block's end is not written.
void ModelBuilder::Char(char32_t c) {
    if (IsHtmlSpace(c)) return Space();
    if (!IsHidden(c)) Put(c);
}

// Gives the runs that inline content goes to, opening a block or cell if there is none. The
// reference points into nested vectors, so it must not be kept across anything that adds a block,
// row or cell.
std::vector<HelpRun>& ModelBuilder::Container() {
    if (tables_ > 0) {
        HelpBlock& table = model_.blocks.back();
        if (table.rows.empty()) table.rows.emplace_back();
        // Content in a table but outside any cell gets a cell of its own.
        if (!inCell_ || table.rows.back().cells.empty()) OpenCell(false, {});
        return model_.blocks.back().rows.back().cells.back().runs;
    }
    if (!open_) {
        // The results are not tested, as the caller needs a block to write to either way; the
        // fault is recorded and ends the reading.
        CountRun();
        CountLink();
        HelpBlock block;
        // A pending item wins over an open heading, so a heading inside a list item reads as the
        // item.
        block.kind = itemPending_   ? HelpBlockKind::kListItem
                     : heading_ > 0 ? HelpBlockKind::kHeading
                                    : HelpBlockKind::kParagraph;
        // The first block has no gap; any other starts at least on a new line, even when no gap
        // was asked for.
        block.gap = model_.blocks.empty() ? 0 : std::max(gap_, 1);
        block.level = heading_;
        block.indent = std::min(lists_.size(), kMaxHelpListLevels);
        if (itemPending_) {
            // An item outside any list is shown as one of an unordered list at the first level.
            block.indent = std::max<std::size_t>(block.indent, 1);
            block.ordered = !lists_.empty() && lists_.back().ordered;
            if (block.ordered) block.number = ++lists_.back().items;
        }
        // Anchors met between blocks go to the front of the next one, so that links to them lead
        // to its start. Anchor has already counted their runs.
        for (std::u16string& name : pendingAnchors_) {
            block.runs.push_back(Run(HelpRunKind::kAnchor, std::move(name)));
        }
        pendingAnchors_.clear();
        model_.blocks.push_back(std::move(block));
        open_ = true;
        gap_ = 0;
        itemPending_ = false;
        spaceable_ = false;
        space_ = false;
        unbroken_ = 0;
    }
    return model_.blocks.back().runs;
}

void ModelBuilder::PutRun(HelpRunKind kind, std::u16string text, std::size_t picture) {
    std::vector<HelpRun>& runs = Container();
    const unsigned marks = Marks();
    // Put sends one character at a time, so text joins the run before it when marks and link
    // agree: "abc" in one font is a single run and counts once against the budget.
    if (kind == HelpRunKind::kText && !runs.empty() && runs.back().kind == HelpRunKind::kText &&
        runs.back().marks == marks && runs.back().link == link_) {
        runs.back().text += text;
        return;
    }
    if (!CountRun()) return;
    HelpRun run = Run(kind, std::move(text));
    run.marks = marks;
    run.link = link_;
    run.picture = picture;
    runs.push_back(std::move(run));
}

bool ModelBuilder::Count(std::size_t characters) {
    characters_ += characters;
    if (characters_ <= kMaxHelpCharacters) return true;
    Fail(HelpModelFault::kTooMuchText);
    return false;
}

bool ModelBuilder::CountRun() {
    if (++runs_ <= kMaxHelpRuns) return true;
    Fail(HelpModelFault::kTooManyRuns);
    return false;
}

// The link open is written again in each block, cell and after each anchor.
bool ModelBuilder::CountLink() {
    return link_ == kNoHelpLink || Count(model_.links[link_].size());
}

// The caller keeps the counter, so body text and inline texts count apart. A character that is no
// mark sets it back to 0, which makes the limit one for each letter.
bool ModelBuilder::CountMark(bool combining, std::size_t& marks) {
    if (!combining) {
        marks = 0;
    } else if (++marks > kMaxHelpCombiningMarks) {
        Fail(HelpModelFault::kTooManyCombiningMarks);
        return false;
    }
    return true;
}

std::u16string ModelBuilder::InlineText(std::u16string_view text, bool references,
                                        std::size_t longest, bool breaks) {
    std::u16string out;
    bool space = false;
    std::size_t marks = 0;
    std::size_t unbroken = 0;
    for (std::size_t at = 0; at < text.size() && !OverBudget();) {
        // Alternative text arrives with its references decoded, and decoding it twice would change
        // it: "&amp;lt;" in the file stands for the text "&lt;", not for "<".
        char32_t c = references ? ReadChar(text, at) : text[at++];
        if (IsHighSurrogate(c) && at < text.size() && IsLowSurrogate(text[at])) {
            c = CodePoint(c, text[at++]);
        }
        if (IsHtmlSpace(c)) {
            // The space is held back until a visible character follows, and dropped while nothing
            // is written yet: " a  b " gives "a b".
            space = !out.empty();
            continue;
        }
        if (IsHidden(c)) continue;
        const bool combining = IsCombiningMark(c);
        if (!Count() || !CountMark(combining, marks)) break;
        if (space) {
            // A space is added only if a character could still fit after it: with room for 5,
            // "abcd e" is cut to "abcd".
            if (out.size() + 1 >= longest) break;
            out += u' ';
            unbroken = 0;
        }
        space = false;
        if (breaks && !combining && ++unbroken > kMaxHelpUnbrokenRun) {
            out += u'\u200b';
            // The character about to be added is the first after the break, so counting restarts
            // at 1.
            unbroken = 1;
        }
        // Never between the halves of a surrogate pair.
        if (out.size() + (c < 0x10000 ? 1 : 2) > longest) break;
        text::AppendUtf16(out, c);
    }
    return out;
}

void ModelBuilder::Put(char32_t c) {
    if (!Count()) return;
    const bool combining = IsCombiningMark(c);
    if (!CountMark(combining, combining_)) return;
    // Has to come before the space flags are read: opening a block clears them, which drops white
    // space at the block's start.
    Container();
    std::u16string text;
    if (space_ && spaceable_) {
        text += u' ';
        unbroken_ = 0;
    }
    space_ = false;
    // A mark stays with its letter.
    if (!combining && ++unbroken_ > kMaxHelpUnbrokenRun) {
        text += u'\u200b';
        unbroken_ = 1;
    }
    text::AppendUtf16(text, c);
    PutRun(HelpRunKind::kText, std::move(text));
    spaceable_ = true;
}

// The first <title> only, as browsers show it.
void ModelBuilder::Title(std::u16string_view text) {
    if (titled_) return;
    titled_ = true;
    // Cut long before it could need a place to break.
    model_.title = InlineText(text, true, kMaxHelpTitleCharacters, false);
}

// To be called once, after all input, as it moves the model out.
HelpModelResult ModelBuilder::Finish() {
    if (tables_ > 0) FinishTable();
    // Anchors after the last text belong to the end.
    if (!pendingAnchors_.empty()) {
        model_.blocks.push_back({});
        // The new block is already in the list, so a size of 1 means it is the first and takes no
        // gap.
        model_.blocks.back().gap = model_.blocks.size() > 1 ? std::max(gap_, 1) : 0;
        for (std::u16string& name : pendingAnchors_) {
            model_.blocks.back().runs.push_back(Run(HelpRunKind::kAnchor, std::move(name)));
        }
    }
    return {std::move(model_), fault_};
}

void ModelBuilder::Fail(HelpModelFault fault) {
    // The first fault stays, even if steps still under way exceed another limit.
    if (fault_ == HelpModelFault::kNone) fault_ = fault;
}

unsigned ModelBuilder::Marks() const {
    // Bold, italic and code are counts, so nested elements of one kind hold until the last one
    // closes. Of nested superscripts and subscripts only the innermost applies.
    return (bold_ > 0 ? unsigned{kHelpBold} : 0u) | (italic_ > 0 ? unsigned{kHelpItalic} : 0u) |
           (code_ > 0 ? unsigned{kHelpCode} : 0u) | (scripts_.empty() ? 0u : scripts_.back());
}

void ModelBuilder::LineBreak() {
    // Inside a table, superscript or subscript a line break becomes a space.
    if (tables_ > 0 || !scripts_.empty()) return Space();
    std::vector<HelpRun>& runs = Container();
    if (!CountRun()) return;
    runs.push_back(Run(HelpRunKind::kLineBreak));
    space_ = false;
    // White space after the break is dropped, as the next character starts a line.
    spaceable_ = false;
    unbroken_ = 0;
}

void ModelBuilder::Anchor(std::u16string name) {
    if (++anchors_ > kMaxHelpAnchors) return Fail(HelpModelFault::kTooManyAnchors);
    if (!CountRun() || !Count(name.size()) || !CountLink()) return;
    // Without an open block or cell the name waits for the next block, rather than open an empty
    // one for itself.
    if (open_ || (tables_ > 0 && inCell_)) {
        Container().push_back(Run(HelpRunKind::kAnchor, std::move(name)));
    } else {
        pendingAnchors_.push_back(std::move(name));
    }
}

// An embedded picture within the budget, else its alternative text.
void ModelBuilder::Picture(const Attributes& attributes) {
    std::optional<HelpPicture> picture = ReadDataPicture(attributes.src);
    if (!picture) {
        // Going through Char, the text takes the marks and link in force and collapses its white
        // space with the text around it.
        for (char16_t c : attributes.alt) Char(c);
        return;
    }
    if (model_.pictures.size() >= kMaxHelpPictures) return Fail(HelpModelFault::kTooManyPictures);
    // Widened before multiplying: 65536 by 65536 would wrap to 0 in 32 bits and pass the limit.
    picturePixels_ += std::uint64_t{picture->width} * picture->height;
    if (picturePixels_ > kMaxHelpPicturePixels) {
        return Fail(HelpModelFault::kTooManyPicturePixels);
    }
    // Its alternative text is written as text where the picture is not shown.
    std::u16string alt = InlineText(attributes.alt, false, kMaxHelpCharacters, true);
    if (OverBudget()) return;
    // As in Put, a block opened here clears the space flags before they are read.
    Container();
    if (space_ && spaceable_) PutRun(HelpRunKind::kText, u" ");
    space_ = false;
    model_.pictures.push_back(std::move(*picture));
    PutRun(HelpRunKind::kPicture, std::move(alt), model_.pictures.size() - 1);
    spaceable_ = true;
    unbroken_ = 0;
}

// White space before an element that marks text stays outside it, in the
// font of the text before; at a block's start there is none.
void ModelBuilder::FlushSpace() {
    // PutRun would open a block where there is none, so white space between blocks is dropped here
    // instead of starting a paragraph.
    if (space_ && spaceable_ && (open_ || tables_ > 0)) {
        PutRun(HelpRunKind::kText, u" ");
        unbroken_ = 0;
    }
    space_ = false;
}

}  // namespace ampliq::platform::help_text
