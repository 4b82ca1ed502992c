#include "platform/help/model_builder.h"

#include <algorithm>
#include <iterator>

#include "platform/help/budget.h"
#include "platform/help/chars.h"
#include "platform/help/picture.h"
#include "platform/help/references.h"

namespace ampliq::platform::help_text {

enum class Kind {
    kBlock,
    kHeading,
    kList,
    kItem,
    kTable,
    kRow,
    kCell,
    kLineBreak,
    kScript,
    kMark,
    kLink,
    kPicture,
};

struct ElementRule {
    std::u16string_view name;
    Kind kind;
    unsigned value;  // lines of a block, level of a heading, ordered list, header cell, mark
};

// Elements not named here are inline and only their text shows.
constexpr ElementRule kElementRules[] = {
    {u"p", Kind::kBlock, 2},
    {u"pre", Kind::kBlock, 2},
    {u"blockquote", Kind::kBlock, 2},
    {u"hr", Kind::kBlock, 2},
    {u"dl", Kind::kBlock, 2},
    {u"address", Kind::kBlock, 2},
    {u"figure", Kind::kBlock, 2},
    {u"div", Kind::kBlock, 1},
    {u"dt", Kind::kBlock, 1},
    {u"dd", Kind::kBlock, 1},
    {u"figcaption", Kind::kBlock, 1},
    {u"section", Kind::kBlock, 1},
    {u"article", Kind::kBlock, 1},
    {u"header", Kind::kBlock, 1},
    {u"footer", Kind::kBlock, 1},
    {u"nav", Kind::kBlock, 1},
    {u"main", Kind::kBlock, 1},
    {u"aside", Kind::kBlock, 1},
    {u"center", Kind::kBlock, 1},
    {u"caption", Kind::kBlock, 1},
    {u"h1", Kind::kHeading, 1},
    {u"h2", Kind::kHeading, 2},
    {u"h3", Kind::kHeading, 3},
    {u"h4", Kind::kHeading, 4},
    {u"h5", Kind::kHeading, 5},
    {u"h6", Kind::kHeading, 6},
    {u"ul", Kind::kList, 0},
    {u"ol", Kind::kList, 1},
    {u"li", Kind::kItem, 0},
    {u"table", Kind::kTable, 0},
    {u"tr", Kind::kRow, 0},
    {u"td", Kind::kCell, 0},
    {u"th", Kind::kCell, 1},
    {u"br", Kind::kLineBreak, 0},
    {u"sup", Kind::kScript, kHelpSuperscript},
    {u"sub", Kind::kScript, kHelpSubscript},
    {u"b", Kind::kMark, kHelpBold},
    {u"strong", Kind::kMark, kHelpBold},
    {u"i", Kind::kMark, kHelpItalic},
    {u"em", Kind::kMark, kHelpItalic},
    {u"cite", Kind::kMark, kHelpItalic},
    {u"var", Kind::kMark, kHelpItalic},
    {u"code", Kind::kMark, kHelpCode},
    {u"kbd", Kind::kMark, kHelpCode},
    {u"samp", Kind::kMark, kHelpCode},
    {u"tt", Kind::kMark, kHelpCode},
    {u"a", Kind::kLink, 0},
    {u"img", Kind::kPicture, 0},
};

namespace {

const ElementRule* FindRule(std::u16string_view name) {
    const auto it = std::find_if(std::begin(kElementRules), std::end(kElementRules),
                                 [name](const ElementRule& rule) { return rule.name == name; });
    return it == std::end(kElementRules) ? nullptr : &*it;
}

// A span as written: digits, at most a number of columns no table has.
std::size_t SpanOf(std::u16string_view text) {
    std::size_t span = 0;
    for (char16_t c : text) {
        if (!IsAsciiDigit(c)) break;
        span = std::min<std::size_t>(span * 10 + (c - u'0'), kMaxHelpTableColumns);
    }
    return std::max<std::size_t>(span, 1);
}

HelpRun Run(HelpRunKind kind, std::u16string text = {}) {
    HelpRun run;
    run.kind = kind;
    run.text = std::move(text);
    return run;
}

}  // namespace

void ModelBuilder::Char(char32_t c) {
    if (IsHtmlSpace(c)) return Space();
    if (!IsHidden(c)) Put(c);
}

std::vector<HelpRun>& ModelBuilder::Container() {
    if (tables_ > 0) {
        HelpBlock& table = model_.blocks.back();
        if (table.rows.empty()) table.rows.emplace_back();
        if (!inCell_ || table.rows.back().cells.empty()) OpenCell(false, {});
        return model_.blocks.back().rows.back().cells.back().runs;
    }
    if (!open_) {
        CountRun();
        CountLink();
        HelpBlock block;
        block.kind = itemPending_   ? HelpBlockKind::kListItem
                     : heading_ > 0 ? HelpBlockKind::kHeading
                                    : HelpBlockKind::kParagraph;
        block.gap = model_.blocks.empty() ? 0 : std::max(gap_, 1);
        block.level = heading_;
        block.indent = std::min(lists_.size(), kMaxHelpListLevels);
        if (itemPending_) {
            block.indent = std::max<std::size_t>(block.indent, 1);
            block.ordered = !lists_.empty() && lists_.back().ordered;
            if (block.ordered) block.number = ++lists_.back().items;
        }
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
        char32_t c = references ? ReadChar(text, at) : text[at++];
        if (IsHighSurrogate(c) && at < text.size() && IsLowSurrogate(text[at])) {
            c = CodePoint(c, text[at++]);
        }
        if (IsHtmlSpace(c)) {
            space = !out.empty();
            continue;
        }
        if (IsHidden(c)) continue;
        const bool combining = IsCombiningMark(c);
        if (!Count() || !CountMark(combining, marks)) break;
        if (space) {
            if (out.size() + 1 >= longest) break;
            out += u' ';
            unbroken = 0;
        }
        space = false;
        if (breaks && !combining && ++unbroken > kMaxHelpUnbrokenRun) {
            out += u'\u200b';
            unbroken = 1;
        }
        // Never between the halves of a surrogate pair.
        if (out.size() + (c < 0x10000 ? 1 : 2) > longest) break;
        AppendCodePoint(out, c);
    }
    return out;
}

void ModelBuilder::Put(char32_t c) {
    if (!Count()) return;
    const bool combining = IsCombiningMark(c);
    if (!CountMark(combining, combining_)) return;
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
    AppendCodePoint(text, c);
    PutRun(HelpRunKind::kText, std::move(text));
    spaceable_ = true;
}

void ModelBuilder::StartTag(std::u16string_view name, const Attributes& attributes) {
    if (const ElementRule* rule = FindRule(name)) Element(*rule, true, attributes);
    // After the element has started its block.
    if (!attributes.id.empty()) Anchor(attributes.id);
    if (name == u"a" && !attributes.name.empty()) Anchor(attributes.name);
}

void ModelBuilder::EndTag(std::u16string_view name) {
    if (const ElementRule* rule = FindRule(name)) Element(*rule, false, {});
}

// The first <title> only, as browsers show it.
void ModelBuilder::Title(std::u16string_view text) {
    if (titled_) return;
    titled_ = true;
    // Cut long before it could need a place to break.
    model_.title = InlineText(text, true, kMaxHelpTitleCharacters, false);
}

HelpModelResult ModelBuilder::Finish() {
    if (tables_ > 0) FinishTable();
    // Anchors after the last text belong to the end.
    if (!pendingAnchors_.empty()) {
        model_.blocks.push_back({});
        model_.blocks.back().gap = model_.blocks.size() > 1 ? std::max(gap_, 1) : 0;
        for (std::u16string& name : pendingAnchors_) {
            model_.blocks.back().runs.push_back(Run(HelpRunKind::kAnchor, std::move(name)));
        }
    }
    return {std::move(model_), fault_};
}

void ModelBuilder::Fail(HelpModelFault fault) {
    if (fault_ == HelpModelFault::kNone) fault_ = fault;
}

unsigned ModelBuilder::Marks() const {
    return (bold_ > 0 ? unsigned{kHelpBold} : 0u) | (italic_ > 0 ? unsigned{kHelpItalic} : 0u) |
           (code_ > 0 ? unsigned{kHelpCode} : 0u) | (scripts_.empty() ? 0u : scripts_.back());
}

// What an element does where it starts (`start`) and where it ends.
void ModelBuilder::Element(const ElementRule& rule, bool start, const Attributes& attributes) {
    switch (rule.kind) {
        case Kind::kBlock:
            return Block(static_cast<int>(rule.value));
        case Kind::kHeading:
            Block(2);
            if (start && tables_ == 0) heading_ = static_cast<int>(rule.value);
            return;
        case Kind::kList:
            return start ? OpenList(rule.value != 0) : CloseList();
        case Kind::kItem:
            return start ? OpenItem() : CloseItem();
        case Kind::kTable:
            return start ? OpenTable() : CloseTable();
        case Kind::kRow:
            if (tables_ != 1) return Block(1);
            if (start) OpenRow();
            return;
        case Kind::kCell:
            if (tables_ != 1) return Block(1);
            EndScripts();
            if (start) return OpenCell(rule.value != 0, attributes.colspan);
            return Space();
        // </br> is read as <br>, as browsers do.
        case Kind::kLineBreak:
            return LineBreak();
        case Kind::kScript:
            return start ? OpenScript(rule.value) : CloseScript();
        case Kind::kMark: {
            if (start) FlushSpace();
            int& count = rule.value == kHelpBold     ? bold_
                         : rule.value == kHelpItalic ? italic_
                                                     : code_;
            count = start ? count + 1 : std::max(count - 1, 0);
            return;
        }
        case Kind::kLink:
            if (start) FlushSpace();
            link_ = kNoHelpLink;
            if (start && attributes.href.size() > 1 && attributes.href.front() == u'#' &&
                Count(attributes.href.size() - 1)) {
                link_ = model_.links.size();
                model_.links.push_back(attributes.href.substr(1));
            }
            return;
        case Kind::kPicture:
            if (start) Picture(attributes);
            return;
    }
}

// A block's start or end: a new block, or one space within a table, which
// keeps its blocks to one line.
void ModelBuilder::Block(int lines) {
    EndScripts();
    if (tables_ > 0) return Space();
    heading_ = 0;
    open_ = false;
    gap_ = std::max(gap_, lines);
}

void ModelBuilder::LineBreak() {
    if (tables_ > 0 || !scripts_.empty()) return Space();
    std::vector<HelpRun>& runs = Container();
    if (!CountRun()) return;
    runs.push_back(Run(HelpRunKind::kLineBreak));
    space_ = false;
    spaceable_ = false;
    unbroken_ = 0;
}

void ModelBuilder::Anchor(std::u16string name) {
    if (++anchors_ > kMaxHelpAnchors) return Fail(HelpModelFault::kTooManyAnchors);
    if (!CountRun() || !Count(name.size()) || !CountLink()) return;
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
        for (char16_t c : attributes.alt) Char(c);
        return;
    }
    if (model_.pictures.size() >= kMaxHelpPictures) return Fail(HelpModelFault::kTooManyPictures);
    picturePixels_ += std::uint64_t{picture->width} * picture->height;
    if (picturePixels_ > kMaxHelpPicturePixels) {
        return Fail(HelpModelFault::kTooManyPicturePixels);
    }
    // Its alternative text is written as text where the picture is not shown.
    std::u16string alt = InlineText(attributes.alt, false, kMaxHelpCharacters, true);
    if (OverBudget()) return;
    Container();
    if (space_ && spaceable_) PutRun(HelpRunKind::kText, u" ");
    space_ = false;
    model_.pictures.push_back(std::move(*picture));
    PutRun(HelpRunKind::kPicture, std::move(alt), model_.pictures.size() - 1);
    spaceable_ = true;
    unbroken_ = 0;
}

void ModelBuilder::OpenList(bool ordered) {
    Block(lists_.empty() ? 2 : 1);
    if (tables_ > 0) return;
    lists_.push_back({ordered, 0});
    itemPending_ = false;
}

void ModelBuilder::CloseList() {
    if (tables_ > 0 || lists_.empty()) return Block(1);
    lists_.pop_back();
    Block(lists_.empty() ? 2 : 1);
    itemPending_ = false;
}

// An item outside any list shows as one of an unordered list.
void ModelBuilder::OpenItem() {
    Block(1);
    if (tables_ == 0) itemPending_ = true;
}

// An item with nothing in it leaves no block.
void ModelBuilder::CloseItem() {
    Block(1);
    itemPending_ = false;
}

// Only the outermost table is a table; one inside a cell flows as the
// cell's text.
void ModelBuilder::OpenTable() {
    if (tables_ > 0) {
        ++tables_;
        return Block(1);
    }
    Block(2);
    if (!CountRun()) return;
    HelpBlock table;
    table.kind = HelpBlockKind::kTable;
    table.gap = model_.blocks.empty() ? 0 : gap_;
    table.indent = std::min(lists_.size(), kMaxHelpListLevels);
    model_.blocks.push_back(std::move(table));
    tables_ = 1;
    inCell_ = false;
    open_ = false;
    gap_ = 0;
}

void ModelBuilder::CloseTable() {
    if (tables_ == 0) return Block(1);
    if (tables_ > 1) {
        --tables_;
        return Block(1);
    }
    FinishTable();
    Block(2);
}

// Drops rows without cells (and the table, when it has none left) and caps
// the spans to the columns that the rows' cells make: each cell leaves a
// column to each cell after it.
void ModelBuilder::FinishTable() {
    EndScripts();
    tables_ = 0;
    inCell_ = false;
    HelpBlock& table = model_.blocks.back();
    std::erase_if(table.rows, [](const HelpRow& row) { return row.cells.empty(); });
    if (table.rows.empty()) {
        gap_ = std::max(gap_, table.gap);
        model_.blocks.pop_back();
        return;
    }
    for (const HelpRow& row : table.rows) table.columns = std::max(table.columns, row.cells.size());
    for (HelpRow& row : table.rows) {
        std::size_t column = 0;
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
            const std::size_t room = table.columns - column - (row.cells.size() - i - 1);
            row.cells[i].span = std::clamp<std::size_t>(row.cells[i].span, 1, room);
            column += row.cells[i].span;
        }
    }
}

void ModelBuilder::OpenRow() {
    EndScripts();
    if (!CountRun()) return;
    model_.blocks.back().rows.emplace_back();
    inCell_ = false;
}

void ModelBuilder::OpenCell(bool header, std::u16string_view span) {
    HelpBlock& table = model_.blocks.back();
    if (table.rows.empty()) table.rows.emplace_back();
    std::vector<HelpCell>& cells = table.rows.back().cells;
    const bool over = ++cells_ > kMaxHelpTableCells || cells.size() >= kMaxHelpTableColumns;
    if (over) Fail(HelpModelFault::kTooManyTableCells);
    if (over || !CountRun() || !CountLink()) {
        // Somewhere to put what follows until the reading stops.
        if (!cells.empty()) return;
    }
    cells.push_back({{}, header, SpanOf(span)});
    inCell_ = true;
    space_ = false;
    spaceable_ = false;
    unbroken_ = 0;
    for (std::u16string& name : pendingAnchors_) {
        cells.back().runs.push_back(Run(HelpRunKind::kAnchor, std::move(name)));
    }
    pendingAnchors_.clear();
}

// White space before an element that marks text stays outside it, in the
// font of the text before; at a block's start there is none.
void ModelBuilder::FlushSpace() {
    if (space_ && spaceable_ && (open_ || tables_ > 0)) {
        PutRun(HelpRunKind::kText, u" ");
        unbroken_ = 0;
    }
    space_ = false;
}

// A script's own leading white space is dropped.
void ModelBuilder::OpenScript(unsigned mark) {
    FlushSpace();
    spaceable_ = false;
    scripts_.push_back(mark);
}

void ModelBuilder::CloseScript() {
    if (scripts_.empty()) return;
    scripts_.pop_back();
    spaceable_ = true;
}

// Scripts stop where a block starts or ends, closed or not.
void ModelBuilder::EndScripts() {
    if (scripts_.empty()) return;
    scripts_.clear();
}

}  // namespace ampliq::platform::help_text
