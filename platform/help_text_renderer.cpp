#include "platform/help_text_renderer.h"

#include <algorithm>
#include <iterator>

#include "platform/help_text_chars.h"
#include "platform/help_text_references.h"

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
    kPre,
};

struct ElementRule {
    std::u16string_view name;
    Kind kind;
    int value;  // lines of a block, level of a heading, ordered list, header cell, mark
};

// Elements not named here are inline and only their text shows.
constexpr ElementRule kElementRules[] = {
    {u"p", Kind::kBlock, 2},       {u"blockquote", Kind::kBlock, 2},
    {u"hr", Kind::kBlock, 2},      {u"dl", Kind::kBlock, 2},
    {u"address", Kind::kBlock, 2}, {u"figure", Kind::kBlock, 2},
    {u"div", Kind::kBlock, 1},     {u"dt", Kind::kBlock, 1},
    {u"dd", Kind::kBlock, 1},      {u"figcaption", Kind::kBlock, 1},
    {u"section", Kind::kBlock, 1}, {u"article", Kind::kBlock, 1},
    {u"header", Kind::kBlock, 1},  {u"footer", Kind::kBlock, 1},
    {u"nav", Kind::kBlock, 1},     {u"main", Kind::kBlock, 1},
    {u"aside", Kind::kBlock, 1},   {u"center", Kind::kBlock, 1},
    {u"caption", Kind::kBlock, 1}, {u"h1", Kind::kHeading, 1},
    {u"h2", Kind::kHeading, 2},    {u"h3", Kind::kHeading, 3},
    {u"h4", Kind::kHeading, 4},    {u"h5", Kind::kHeading, 5},
    {u"h6", Kind::kHeading, 6},    {u"ul", Kind::kList, 0},
    {u"ol", Kind::kList, 1},       {u"li", Kind::kItem, 0},
    {u"table", Kind::kTable, 0},   {u"tr", Kind::kRow, 0},
    {u"td", Kind::kCell, 0},       {u"th", Kind::kCell, 1},
    {u"br", Kind::kLineBreak, 0},  {u"sup", Kind::kScript, u'^'},
    {u"sub", Kind::kScript, u'_'}, {u"pre", Kind::kPre, 0},
};

namespace {

// Deeper lists share the deepest indent, so that the text stays within a
// fixed multiple of the file's size however deep they nest.
constexpr std::size_t kMaxIndentLevels = 8;

const ElementRule* FindRule(std::u16string_view name) {
    const auto it = std::find_if(std::begin(kElementRules), std::end(kElementRules),
                                 [name](const ElementRule& rule) { return rule.name == name; });
    return it == std::end(kElementRules) ? nullptr : &*it;
}

}  // namespace

void Renderer::StartTag(std::u16string_view name, const Attributes& attributes) {
    skipNewline_ = false;
    if (name == u"img") {
        for (char16_t c : attributes.alt) Char(c);
    } else if (const ElementRule* rule = FindRule(name)) {
        Element(*rule, true);
    }
    // After the element has started its line.
    if (!attributes.id.empty()) lines_.Anchor(attributes.id);
    if (name == u"a" && !attributes.name.empty()) lines_.Anchor(attributes.name);
}

void Renderer::EndTag(std::u16string_view name) {
    skipNewline_ = false;
    if (const ElementRule* rule = FindRule(name)) Element(*rule, false);
}

// The first <title> only, as browsers show it.
void Renderer::Title(std::u16string_view text) {
    if (titled_) return;
    titled_ = true;
    bool space = false;
    for (std::size_t at = 0; at < text.size();) {
        const char32_t c = ReadChar(text, at);
        if (IsHtmlSpace(c)) {
            space = !title_.empty();
        } else if (!IsControl(c)) {
            if (space) title_ += u' ';
            space = false;
            AppendCodePoint(title_, c);
        }
    }
}

HelpPage Renderer::Finish() {
    EndScript();
    EndHeading();
    EndRow();
    return lines_.Finish(std::move(title_));
}

// What an element does where it starts (`start`) and where it ends.
void Renderer::Element(const ElementRule& rule, bool start) {
    switch (rule.kind) {
        case Kind::kBlock:
            return Block(rule.value);
        case Kind::kHeading:
            return start ? OpenHeading(rule.value) : CloseHeading();
        case Kind::kList:
            return start ? OpenList(rule.value != 0) : CloseList();
        case Kind::kItem:
            return start ? OpenItem() : CloseItem();
        case Kind::kTable:
            return start ? OpenTable() : CloseTable();
        case Kind::kRow:
            return start ? OpenRow() : CloseRow();
        case Kind::kCell:
            return start ? OpenCell(rule.value != 0) : CloseCell();
        // </br> is read as <br>, as browsers do.
        case Kind::kLineBreak:
            return LineBreak();
        case Kind::kScript:
            return start ? OpenScript(static_cast<char16_t>(rule.value)) : CloseScript();
        case Kind::kPre:
            Block(2);
            pre_ = start;
            // As in HTML, a line end right after <pre> is not shown.
            skipNewline_ = start;
            return;
    }
}

// A block's start or end: lines apart, or one space within a table or a
// script, which keep to one line.
void Renderer::Block(int lines) {
    EndScript();
    if (tables_ > 0) return lines_.Space();
    EndHeading();
    lines_.Break(lines);
}

void Renderer::LineBreak() {
    if (tables_ > 0 || scriptDepth_ > 0) return lines_.Space();
    lines_.EndLine();
}

void Renderer::OpenHeading(int level) {
    Block(2);
    if (tables_ > 0) return;
    heading_ = level;
    // Spaces left at the end of the line before would be cut later,
    // under the heading's start.
    lines_.TrimLine();
    headingStart_ = lines_.Size();
}

void Renderer::CloseHeading() {
    Block(2);
}

void Renderer::EndHeading() {
    if (heading_ == 0) return;
    const int level = heading_;
    heading_ = 0;
    const std::size_t width = lines_.WidestLineSince(headingStart_);
    if (level <= 2 && width > 0) {
        lines_.Break(1);
        for (std::size_t i = 0; i < width; ++i) lines_.Put(level == 1 ? u'=' : u'-');
    }
    lines_.Break(2);
}

void Renderer::OpenList(bool ordered) {
    Block(lists_.empty() ? 2 : 1);
    if (tables_ > 0) return;
    lists_.push_back({ordered, 0});
    lines_.SetMarker({});
    lines_.SetIndent(ListIndent());
}

void Renderer::CloseList() {
    if (tables_ > 0 || lists_.empty()) return Block(1);
    lists_.pop_back();
    Block(lists_.empty() ? 2 : 1);
    lines_.SetMarker({});
    lines_.SetIndent(ListIndent());
}

void Renderer::OpenItem() {
    Block(1);
    if (tables_ > 0) return;
    // An item outside any list shows as one of an unordered list.
    const std::size_t level = std::min(std::max<std::size_t>(lists_.size(), 1), kMaxIndentLevels);
    std::u16string marker(2 + 4 * (level - 1), u' ');
    if (!lists_.empty() && lists_.back().ordered) {
        for (char c : std::to_string(++lists_.back().items)) marker += static_cast<char16_t>(c);
        marker += u". ";
    } else {
        marker += u"\u2022 ";
    }
    lines_.SetMarker(std::move(marker));
}

void Renderer::CloseItem() {
    Block(1);
    // An item with nothing in it leaves no line.
    if (tables_ == 0) lines_.SetMarker({});
}

std::size_t Renderer::ListIndent() const {
    return 4 * std::min(lists_.size(), kMaxIndentLevels);
}

// Only the outermost table is laid out in rows; one inside a cell flows
// as the cell's text.
void Renderer::OpenTable() {
    EndScript();
    if (tables_++ > 0) return lines_.Space();
    EndHeading();
    lines_.Break(2);
    firstRow_ = true;
}

void Renderer::CloseTable() {
    EndScript();
    if (tables_ == 0) return;
    if (--tables_ > 0) return lines_.Space();
    EndRow();
    lines_.Break(2);
}

void Renderer::OpenRow() {
    if (tables_ != 1) return Block(1);
    EndRow();
    EndScript();
    lines_.Break(1);
    rowOpen_ = true;
    cells_ = 0;
    headerRow_ = false;
    headerWidths_.clear();
}

void Renderer::CloseRow() {
    if (tables_ != 1) return Block(1);
    EndRow();
}

void Renderer::OpenCell(bool header) {
    if (tables_ != 1) return Block(1);
    if (!rowOpen_) OpenRow();
    EndScript();
    EndCell();
    // The tab even after an empty cell, so that columns stay in place.
    if (cells_ > 0) {
        lines_.Tab();
    } else {
        lines_.Open();
    }
    ++cells_;
    cellStart_ = lines_.Size();
    cellOpen_ = true;
    headerRow_ = headerRow_ || header;
}

void Renderer::CloseCell() {
    if (tables_ != 1) return Block(1);
    EndScript();
    EndCell();
}

void Renderer::EndCell() {
    if (!cellOpen_) return;
    cellOpen_ = false;
    if (firstRow_) headerWidths_.push_back(lines_.WidthSince(cellStart_));
}

void Renderer::EndRow() {
    if (!rowOpen_) return;
    EndScript();
    EndCell();
    rowOpen_ = false;
    if (cells_ == 0) return;
    if (firstRow_ && headerRow_) {
        lines_.Break(1);
        for (std::size_t i = 0; i < headerWidths_.size(); ++i) {
            if (i > 0) lines_.Tab();
            for (std::size_t n = std::max<std::size_t>(headerWidths_[i], 1); n > 0; --n) {
                lines_.Put(u'-');
            }
        }
    }
    firstRow_ = false;
    lines_.Break(1);
}

// A script inside another is marked but not put in parentheses of its
// own, so that no text is moved twice.
void Renderer::OpenScript(char16_t mark) {
    lines_.PutMark(mark);
    if (scriptDepth_++ == 0) scriptStart_ = lines_.Size();
}

void Renderer::CloseScript() {
    if (scriptDepth_ > 0 && --scriptDepth_ == 0) lines_.CloseMarked(scriptStart_);
}

// Scripts stop where a block starts or ends, unclosed or not.
void Renderer::EndScript() {
    if (scriptDepth_ == 0) return;
    scriptDepth_ = 0;
    lines_.CloseMarked(scriptStart_);
}

}  // namespace ampliq::platform::help_text
