// The elements of the help file that make the model's structure: blocks,
// headings, lists, tables and their cells, marks, links and scripts.
#include <algorithm>
#include <iterator>

#include "platform/help/budget.h"
#include "platform/help/chars.h"
#include "platform/help/model_builder.h"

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

}  // namespace

void ModelBuilder::StartTag(std::u16string_view name, const Attributes& attributes) {
    if (const ElementRule* rule = FindRule(name)) Element(*rule, true, attributes);
    // After the element has started its block.
    if (!attributes.id.empty()) Anchor(attributes.id);
    if (name == u"a" && !attributes.name.empty()) Anchor(attributes.name);
}

void ModelBuilder::EndTag(std::u16string_view name) {
    if (const ElementRule* rule = FindRule(name)) Element(*rule, false, {});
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
