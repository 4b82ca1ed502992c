#include "platform/help_text.h"

#include <algorithm>
#include <iterator>

#include "platform/utf8.h"

namespace ampliq::platform {
namespace {

constexpr char16_t kReplacement = 0xfffd;
constexpr char32_t kMaxCodePoint = 0x10ffff;
// Deeper lists share the deepest indent, so that the text stays within a
// fixed multiple of the file's size however deep they nest.
constexpr std::size_t kMaxIndentLevels = 8;

void AppendCodePoint(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
        return;
    }
    c -= 0x10000;
    out += static_cast<char16_t>(0xd800 + (c >> 10));
    out += static_cast<char16_t>(0xdc00 + (c & 0x3ff));
}

std::u16string DecodeUtf16(std::string_view bytes, bool littleEndian) {
    std::u16string out;
    out.reserve(bytes.size() / 2 + 1);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        out += static_cast<char16_t>(littleEndian ? first | second << 8 : first << 8 | second);
    }
    if (bytes.size() % 2 != 0) out += kReplacement;
    return out;
}

// One U+FFFD for each maximal ill-formed part, as the Encoding Standard's
// decoder gives.
std::u16string DecodeUtf8(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    while (!bytes.empty()) {
        const Utf8Char c = DecodeUtf8Char(bytes);
        AppendCodePoint(out, c.value == kIllFormedUtf8 ? kReplacement : c.value);
        bytes.remove_prefix(c.length);
    }
    return out;
}

bool IsHtmlSpace(char32_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

bool IsAsciiLetter(char32_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IsAsciiDigit(char32_t c) {
    return c >= u'0' && c <= u'9';
}

char16_t Lower(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// An edit control ends its text at a NUL and shows the other control
// characters as boxes.
bool IsControl(char32_t c) {
    return (c < 0x20 && !IsHtmlSpace(c)) || c == 0x7f;
}

struct NamedReference {
    std::u16string_view name;
    char16_t value;
};

// HTML's five, the no-break space, and what technical help text uses.
constexpr NamedReference kNamedReferences[] = {
    {u"amp", u'&'},      {u"lt", u'<'},       {u"gt", u'>'},       {u"quot", u'"'},
    {u"apos", u'\''},    {u"nbsp", 0x00a0},   {u"ensp", 0x2002},   {u"emsp", 0x2003},
    {u"thinsp", 0x2009}, {u"copy", 0x00a9},   {u"reg", 0x00ae},    {u"trade", 0x2122},
    {u"sect", 0x00a7},   {u"para", 0x00b6},   {u"deg", 0x00b0},    {u"plusmn", 0x00b1},
    {u"times", 0x00d7},  {u"divide", 0x00f7}, {u"minus", 0x2212},  {u"middot", 0x00b7},
    {u"micro", 0x00b5},  {u"sup1", 0x00b9},   {u"sup2", 0x00b2},   {u"sup3", 0x00b3},
    {u"frac14", 0x00bc}, {u"frac12", 0x00bd}, {u"frac34", 0x00be}, {u"radic", 0x221a},
    {u"infin", 0x221e},  {u"asymp", 0x2248},  {u"ne", 0x2260},     {u"le", 0x2264},
    {u"ge", 0x2265},     {u"larr", 0x2190},   {u"rarr", 0x2192},   {u"harr", 0x2194},
    {u"ndash", 0x2013},  {u"mdash", 0x2014},  {u"hellip", 0x2026}, {u"bull", 0x2022},
    {u"lsquo", 0x2018},  {u"rsquo", 0x2019},  {u"ldquo", 0x201c},  {u"rdquo", 0x201d},
    {u"laquo", 0x00ab},  {u"raquo", 0x00bb},  {u"euro", 0x20ac},   {u"pound", 0x00a3},
    {u"alpha", 0x03b1},  {u"beta", 0x03b2},   {u"Delta", 0x0394},  {u"pi", 0x03c0},
    {u"mu", 0x03bc},     {u"Omega", 0x03a9},
};
constexpr std::size_t kLongestReferenceName = 6;

// The character at `pos`, a character reference decoded; moves `pos` past
// it. A '&' that starts no reference is itself.
char32_t ReadChar(std::u16string_view text, std::size_t& pos) {
    if (text[pos] != u'&') return text[pos++];
    std::size_t at = pos + 1;
    if (at < text.size() && text[at] == u'#') {
        ++at;
        const bool hex = at < text.size() && (text[at] == u'x' || text[at] == u'X');
        if (hex) ++at;
        const std::size_t first = at;
        char32_t value = 0;
        while (at < text.size()) {
            const char16_t c = text[at];
            int digit;
            if (IsAsciiDigit(c)) {
                digit = c - u'0';
            } else if (hex && Lower(c) >= u'a' && Lower(c) <= u'f') {
                digit = Lower(c) - u'a' + 10;
            } else {
                break;
            }
            // Past the last code point the value only has to stay invalid.
            value = std::min<char32_t>(value * (hex ? 16 : 10) + digit, kMaxCodePoint + 1);
            ++at;
        }
        if (at == first) return text[pos++];
        if (at < text.size() && text[at] == u';') ++at;
        pos = at;
        if (value == 0 || value > kMaxCodePoint || (value >= 0xd800 && value <= 0xdfff)) {
            return kReplacement;
        }
        return value;
    }
    const std::size_t first = at;
    while (at < text.size() && at - first <= kLongestReferenceName &&
           (IsAsciiLetter(text[at]) || IsAsciiDigit(text[at]))) {
        ++at;
    }
    if (at < text.size() && text[at] == u';') {
        const std::u16string_view name = text.substr(first, at - first);
        for (const NamedReference& reference : kNamedReferences) {
            if (reference.name == name) {
                pos = at + 1;
                return reference.value;
            }
        }
    }
    return text[pos++];
}

// The text's lines as they are written: pending line ends, the indent or
// list marker that opens a line, collapsed white space, and the anchors
// waiting for the line they belong to.
class Lines {
  public:
    // A character that shows.
    void Put(char32_t c) {
        PutSpace();
        AppendCodePoint(out_, c);
        spaceable_ = true;
    }

    // A character after which white space is dropped, as at a line start.
    void PutMark(char16_t c) {
        PutSpace();
        out_ += c;
        spaceable_ = false;
    }

    void Tab() {
        Open();
        space_ = false;
        out_ += u'\t';
        spaceable_ = false;
    }

    // White space that shows as one space between two characters on a line.
    void Space() { space_ = space_ || spaceable_; }

    // The next character starts a new line (1) or follows a blank line (2).
    void Break(int lines) {
        breaks_ = std::max(breaks_, lines);
        space_ = false;
    }

    // A line end here, even after an empty line.
    void EndLine() {
        Open();
        NewLine();
    }

    // Opens a line now rather than at its first character.
    void Open() {
        if (breaks_ > 0) {
            TrimLine();
            // No blank lines at the top.
            if (!out_.empty()) {
                for (int ends = out_.size() > lineStart_ ? 0 : newlines_; ends < breaks_; ++ends) {
                    NewLine();
                }
            }
            breaks_ = 0;
        }
        if (lineOpen_) return;
        lineOpen_ = true;
        if (!marker_.empty()) {
            out_ += marker_;
            marker_.clear();
        } else {
            out_.append(indent_, u' ');
        }
        spaceable_ = false;
        for (; resolved_ < anchors_.size(); ++resolved_) anchors_[resolved_].offset = lineStart_;
    }

    void SetIndent(std::size_t columns) { indent_ = columns; }
    // What the next line opens with instead of the indent.
    void SetMarker(std::u16string marker) { marker_ = std::move(marker); }

    void Anchor(std::u16string name) {
        anchors_.push_back({std::move(name), lineStart_, 0});
        if (lineOpen_ && breaks_ == 0) resolved_ = anchors_.size();
    }

    // Trailing spaces are only ever an indent or the end of preformatted
    // text: nothing to keep.
    void TrimLine() {
        while (out_.size() > lineStart_ && out_.back() == u' ') out_.pop_back();
    }

    std::size_t Size() const { return out_.size(); }

    // The characters written since `from` on the current line.
    std::size_t WidthSince(std::size_t from) const {
        return CodePoints(std::u16string_view(out_).substr(std::min(from, out_.size())));
    }

    // The widest line written since `from`, without its indent.
    std::size_t WidestLineSince(std::size_t from) const {
        std::size_t widest = 0;
        std::u16string_view rest = std::u16string_view(out_).substr(std::min(from, out_.size()));
        while (!rest.empty()) {
            const std::size_t end = std::min(rest.find(u'\r'), rest.size());
            std::u16string_view line = rest.substr(0, end);
            line.remove_prefix(std::min(line.find_first_not_of(u' '), line.size()));
            widest = std::max(widest, CodePoints(line));
            rest.remove_prefix(std::min(end + 2, rest.size()));
        }
        return widest;
    }

    // Closes what was written since `from`, just after a mark: nothing
    // drops the mark, more than a number or a word is put in parentheses.
    void CloseMarked(std::size_t from) {
        if (out_.size() == from) {
            out_.pop_back();
            spaceable_ = out_.size() > lineStart_ && out_.back() != u' ' && out_.back() != u'\t';
            return;
        }
        if (NeedsParentheses(std::u16string_view(out_).substr(from))) {
            out_.insert(from, 1, u'(');
            out_ += u')';
        }
        spaceable_ = true;
    }

    HelpPage Finish(std::u16string title) {
        TrimLine();
        while (out_.size() >= 2 && out_.ends_with(u"\r\n")) {
            out_.resize(out_.size() - 2);
        }
        const std::size_t lastEnd = out_.rfind(u"\r\n");
        const std::size_t lastLine = lastEnd == std::u16string::npos ? 0 : lastEnd + 2;
        std::size_t at = 0;
        std::size_t line = 0;
        for (std::size_t i = 0; i < anchors_.size(); ++i) {
            HelpAnchor& anchor = anchors_[i];
            if (i >= resolved_ || anchor.offset > out_.size()) anchor.offset = lastLine;
            for (; at < anchor.offset; ++at) line += out_[at] == u'\n';
            anchor.line = line;
        }
        return {std::move(title), std::move(out_), std::move(anchors_)};
    }

  private:
    static std::size_t CodePoints(std::u16string_view text) {
        return static_cast<std::size_t>(std::count_if(
            text.begin(), text.end(), [](char16_t c) { return c < 0xdc00 || c > 0xdfff; }));
    }

    // More than a sign followed by letters, digits and points.
    static bool NeedsParentheses(std::u16string_view text) {
        if (text.front() == u'+' || text.front() == u'-' || text.front() == 0x2212) {
            text.remove_prefix(1);
        }
        return std::any_of(text.begin(), text.end(), [](char16_t c) {
            if (c < 0x80) return !IsAsciiLetter(c) && !IsAsciiDigit(c) && c != u'.';
            // Spaces, operators and punctuation beyond ASCII.
            return c == 0xa0 || c == 0xb7 || c == 0xd7 || c == 0xf7 ||
                   (c >= 0x2000 && c <= 0x206f) || (c >= 0x2190 && c <= 0x22ff) || c == 0x3000;
        });
    }

    void PutSpace() {
        Open();
        if (space_ && spaceable_) out_ += u' ';
        space_ = false;
    }

    void NewLine() {
        TrimLine();
        newlines_ = out_.size() > lineStart_ ? 1 : newlines_ + 1;
        out_ += u"\r\n";
        lineStart_ = out_.size();
        lineOpen_ = false;
        space_ = false;
        spaceable_ = false;
    }

    std::u16string out_;
    std::vector<HelpAnchor> anchors_;
    std::size_t resolved_ = 0;  // anchors_ before it know their line
    std::size_t lineStart_ = 0;
    bool lineOpen_ = false;
    int breaks_ = 0;
    int newlines_ = 0;  // line ends since the last line with something on it
    bool space_ = false;
    bool spaceable_ = false;
    std::size_t indent_ = 0;
    std::u16string marker_;
};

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

const ElementRule* FindRule(std::u16string_view name) {
    const auto it = std::find_if(std::begin(kElementRules), std::end(kElementRules),
                                 [name](const ElementRule& rule) { return rule.name == name; });
    return it == std::end(kElementRules) ? nullptr : &*it;
}

struct Attributes {
    std::u16string name;
    std::u16string id;
    std::u16string alt;
};

// What the elements mean for the lines: headings, lists, tables, scripts.
class Renderer {
  public:
    void Char(char32_t c) {
        const bool skipNewline = skipNewline_;
        skipNewline_ = false;
        if (IsHtmlSpace(c)) {
            if (!pre_ || tables_ > 0) {
                lines_.Space();
            } else if (c == u'\n' || c == u'\r') {
                if (!skipNewline) LineBreak();
            } else if (c != u'\f') {
                lines_.Put(c);
            }
        } else if (!IsControl(c)) {
            lines_.Put(c);
        }
    }

    void StartTag(std::u16string_view name, const Attributes& attributes) {
        skipNewline_ = false;
        if (name == u"img") {
            for (char16_t c : attributes.alt) Char(c);
        } else if (const ElementRule* rule = FindRule(name)) {
            Start(*rule);
        }
        // After the element has started its line.
        if (!attributes.id.empty()) lines_.Anchor(attributes.id);
        if (name == u"a" && !attributes.name.empty()) lines_.Anchor(attributes.name);
    }

    void EndTag(std::u16string_view name) {
        skipNewline_ = false;
        if (const ElementRule* rule = FindRule(name)) End(*rule);
    }

    // The first <title> only, as browsers show it.
    void Title(std::u16string_view text) {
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

    HelpPage Finish() {
        EndScript();
        EndHeading();
        EndRow();
        return lines_.Finish(std::move(title_));
    }

  private:
    void Start(const ElementRule& rule) {
        switch (rule.kind) {
            case Kind::kBlock:
                return Block(rule.value);
            case Kind::kHeading:
                return OpenHeading(rule.value);
            case Kind::kList:
                return OpenList(rule.value != 0);
            case Kind::kItem:
                return OpenItem();
            case Kind::kTable:
                return OpenTable();
            case Kind::kRow:
                return OpenRow();
            case Kind::kCell:
                return OpenCell(rule.value != 0);
            case Kind::kLineBreak:
                return LineBreak();
            case Kind::kScript:
                return OpenScript(static_cast<char16_t>(rule.value));
            case Kind::kPre:
                Block(2);
                pre_ = true;
                // As in HTML, a line end right after <pre> is not shown.
                skipNewline_ = true;
                return;
        }
    }

    void End(const ElementRule& rule) {
        switch (rule.kind) {
            case Kind::kBlock:
                return Block(rule.value);
            case Kind::kHeading:
                return CloseHeading();
            case Kind::kList:
                return CloseList();
            case Kind::kItem:
                return CloseItem();
            case Kind::kTable:
                return CloseTable();
            case Kind::kRow:
                return CloseRow();
            case Kind::kCell:
                return CloseCell();
            // </br> is read as <br>, as browsers do.
            case Kind::kLineBreak:
                return LineBreak();
            case Kind::kScript:
                return CloseScript();
            case Kind::kPre:
                Block(2);
                pre_ = false;
                return;
        }
    }

    // A block's start or end: lines apart, or one space within a table or a
    // script, which keep to one line.
    void Block(int lines) {
        EndScript();
        if (tables_ > 0) return lines_.Space();
        EndHeading();
        lines_.Break(lines);
    }

    void LineBreak() {
        if (tables_ > 0 || scriptDepth_ > 0) return lines_.Space();
        lines_.EndLine();
    }

    void OpenHeading(int level) {
        Block(2);
        if (tables_ > 0) return;
        heading_ = level;
        // Spaces left at the end of the line before would be cut later,
        // under the heading's start.
        lines_.TrimLine();
        headingStart_ = lines_.Size();
    }

    void CloseHeading() { Block(2); }

    void EndHeading() {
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

    void OpenList(bool ordered) {
        Block(lists_.empty() ? 2 : 1);
        if (tables_ > 0) return;
        lists_.push_back({ordered, 0});
        lines_.SetMarker({});
        lines_.SetIndent(ListIndent());
    }

    void CloseList() {
        if (tables_ > 0 || lists_.empty()) return Block(1);
        lists_.pop_back();
        Block(lists_.empty() ? 2 : 1);
        lines_.SetMarker({});
        lines_.SetIndent(ListIndent());
    }

    void OpenItem() {
        Block(1);
        if (tables_ > 0) return;
        // An item outside any list shows as one of an unordered list.
        const std::size_t level =
            std::min(std::max<std::size_t>(lists_.size(), 1), kMaxIndentLevels);
        std::u16string marker(2 + 4 * (level - 1), u' ');
        if (!lists_.empty() && lists_.back().ordered) {
            for (char c : std::to_string(++lists_.back().items)) marker += static_cast<char16_t>(c);
            marker += u". ";
        } else {
            marker += u"\u2022 ";
        }
        lines_.SetMarker(std::move(marker));
    }

    void CloseItem() {
        Block(1);
        // An item with nothing in it leaves no line.
        if (tables_ == 0) lines_.SetMarker({});
    }

    std::size_t ListIndent() const { return 4 * std::min(lists_.size(), kMaxIndentLevels); }

    // Only the outermost table is laid out in rows; one inside a cell flows
    // as the cell's text.
    void OpenTable() {
        EndScript();
        if (tables_++ > 0) return lines_.Space();
        EndHeading();
        lines_.Break(2);
        firstRow_ = true;
    }

    void CloseTable() {
        EndScript();
        if (tables_ == 0) return;
        if (--tables_ > 0) return lines_.Space();
        EndRow();
        lines_.Break(2);
    }

    void OpenRow() {
        if (tables_ != 1) return Block(1);
        EndRow();
        EndScript();
        lines_.Break(1);
        rowOpen_ = true;
        cells_ = 0;
        headerRow_ = false;
        headerWidths_.clear();
    }

    void CloseRow() {
        if (tables_ != 1) return Block(1);
        EndRow();
    }

    void OpenCell(bool header) {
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

    void CloseCell() {
        if (tables_ != 1) return Block(1);
        EndScript();
        EndCell();
    }

    void EndCell() {
        if (!cellOpen_) return;
        cellOpen_ = false;
        if (firstRow_) headerWidths_.push_back(lines_.WidthSince(cellStart_));
    }

    void EndRow() {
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
    void OpenScript(char16_t mark) {
        lines_.PutMark(mark);
        if (scriptDepth_++ == 0) scriptStart_ = lines_.Size();
    }

    void CloseScript() {
        if (scriptDepth_ > 0 && --scriptDepth_ == 0) lines_.CloseMarked(scriptStart_);
    }

    // Scripts stop where a block starts or ends, unclosed or not.
    void EndScript() {
        if (scriptDepth_ == 0) return;
        scriptDepth_ = 0;
        lines_.CloseMarked(scriptStart_);
    }

    struct List {
        bool ordered;
        std::size_t items;
    };

    Lines lines_;
    std::u16string title_;
    bool titled_ = false;
    bool pre_ = false;
    bool skipNewline_ = false;
    int heading_ = 0;
    std::size_t headingStart_ = 0;
    std::vector<List> lists_;
    int tables_ = 0;
    bool firstRow_ = false;
    bool rowOpen_ = false;
    bool headerRow_ = false;
    bool cellOpen_ = false;
    std::size_t cells_ = 0;
    std::size_t cellStart_ = 0;
    std::vector<std::size_t> headerWidths_;
    int scriptDepth_ = 0;
    std::size_t scriptStart_ = 0;
};

// Reads the markup: tags, attributes, comments and the elements whose text
// is not markup (title, script, style).
class Parser {
  public:
    explicit Parser(std::u16string_view text) : text_(text) {}

    HelpPage Run() {
        if (!text_.empty() && text_.front() == 0xfeff) ++pos_;
        while (pos_ < text_.size()) {
            const char16_t c = text_[pos_];
            if (c == u'<' && Markup()) continue;
            // CR LF is one line end, as in HTML.
            if (c == u'\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == u'\n') ++pos_;
            renderer_.Char(ReadChar(text_, pos_));
        }
        return renderer_.Finish();
    }

  private:
    bool IsSpace(std::size_t at) const { return at < text_.size() && IsHtmlSpace(text_[at]); }
    bool Is(std::size_t at, char16_t c) const { return at < text_.size() && text_[at] == c; }
    bool IsLetter(std::size_t at) const { return at < text_.size() && IsAsciiLetter(text_[at]); }

    // Reads the markup at the '<' at pos_; false when it starts none.
    bool Markup() {
        const std::size_t at = pos_ + 1;
        if (text_.substr(at).starts_with(u"!--")) {
            SkipPast(text_.find(u"-->", at + 3), 3);
        } else if (Is(at, u'!') || Is(at, u'?')) {
            SkipPast(text_.find(u'>', at), 1);
        } else if (Is(at, u'/') && IsLetter(at + 1)) {
            std::size_t end = at + 1;
            const std::u16string name = Name(end);
            SkipPast(text_.find(u'>', end), 1);
            renderer_.EndTag(name);
        } else if (IsLetter(at)) {
            StartTag();
        } else {
            return false;
        }
        return true;
    }

    void SkipPast(std::size_t found, std::size_t length) {
        pos_ = found == std::u16string_view::npos ? text_.size() : found + length;
    }

    std::u16string Name(std::size_t& at) const {
        std::u16string name;
        while (at < text_.size() && !IsSpace(at) && text_[at] != u'/' && text_[at] != u'>') {
            name += Lower(text_[at++]);
        }
        return name;
    }

    void StartTag() {
        std::size_t at = pos_ + 1;
        const std::u16string name = Name(at);
        Attributes attributes;
        while (true) {
            while (IsSpace(at) || Is(at, u'/')) ++at;
            // A tag cut off by the end of the file shows nothing.
            if (at >= text_.size()) {
                pos_ = at;
                return;
            }
            if (text_[at] == u'>') break;
            const std::size_t nameStart = at++;
            while (at < text_.size() && !IsSpace(at) && text_[at] != u'/' && text_[at] != u'>' &&
                   text_[at] != u'=') {
                ++at;
            }
            std::u16string attribute;
            for (char16_t c : text_.substr(nameStart, at - nameStart)) attribute += Lower(c);
            while (IsSpace(at)) ++at;
            if (!Is(at, u'=')) continue;
            ++at;
            while (IsSpace(at)) ++at;
            const std::u16string_view value = Value(at);
            std::u16string* kept = attribute == u"name"  ? &attributes.name
                                   : attribute == u"id"  ? &attributes.id
                                   : attribute == u"alt" ? &attributes.alt
                                                         : nullptr;
            if (kept == nullptr) continue;
            kept->clear();
            for (std::size_t i = 0; i < value.size();) AppendCodePoint(*kept, ReadChar(value, i));
        }
        pos_ = at + 1;
        renderer_.StartTag(name, attributes);
        if (name == u"script" || name == u"style") {
            // Their text is no markup and never shown.
            const std::size_t end = FindEndTag(name == u"script" ? u"</script" : u"</style");
            pos_ = end == std::u16string_view::npos ? text_.size() : end;
        } else if (name == u"title") {
            // A search that found no end stands for all later ones, so that
            // titles left open do not each read the rest of the file.
            std::size_t end =
                pos_ >= noTitleEndFrom_ ? std::u16string_view::npos : FindEndTag(u"</title");
            if (end == std::u16string_view::npos) {
                noTitleEndFrom_ = std::min(noTitleEndFrom_, pos_);
                // Left open, it ends at the next tag rather than take the page.
                end = std::min(text_.find(u'<', pos_), text_.size());
            }
            renderer_.Title(text_.substr(pos_, end - pos_));
            pos_ = end;
        }
    }

    // An attribute's value at `at`, quoted or not; moves `at` past it. A
    // quote left open ends at the tag's next '>'. (That search fails at most
    // once for each kind of quote: a later tag would have closed it.)
    std::u16string_view Value(std::size_t& at) const {
        std::size_t end;
        if (Is(at, u'"') || Is(at, u'\'')) {
            const char16_t quote = text_[at++];
            end = text_.find(quote, at);
            if (end != std::u16string_view::npos) {
                const std::u16string_view value = text_.substr(at, end - at);
                at = end + 1;
                return value;
            }
            end = std::min(text_.find(u'>', at), text_.size());
        } else {
            end = at;
            while (end < text_.size() && !IsSpace(end) && text_[end] != u'>') ++end;
        }
        const std::u16string_view value = text_.substr(at, end - at);
        at = end;
        return value;
    }

    // Where `end` ("</name") next starts, in any case.
    std::size_t FindEndTag(std::u16string_view end) const {
        for (std::size_t at = pos_; at + end.size() <= text_.size(); ++at) {
            std::size_t i = 0;
            while (i < end.size() && Lower(text_[at + i]) == end[i]) ++i;
            if (i == end.size()) return at;
        }
        return std::u16string_view::npos;
    }

    std::u16string_view text_;
    std::size_t pos_ = 0;
    Renderer renderer_;
    std::size_t noTitleEndFrom_ = std::u16string_view::npos;
};

}  // namespace

std::u16string DecodeHelpFile(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) return DecodeUtf8(bytes.substr(3));
    if (bytes.starts_with("\xFF\xFE")) return DecodeUtf16(bytes.substr(2), true);
    if (bytes.starts_with("\xFE\xFF")) return DecodeUtf16(bytes.substr(2), false);
    return DecodeUtf8(bytes);
}

HelpPage RenderHelpText(std::u16string_view html) {
    return Parser(html).Run();
}

std::optional<std::size_t> TopicOffset(const HelpPage& page, std::u16string_view name) {
    const auto it = std::find_if(page.anchors.begin(), page.anchors.end(),
                                 [name](const HelpAnchor& anchor) { return anchor.name == name; });
    if (it == page.anchors.end()) return std::nullopt;
    return it->offset;
}

std::optional<std::size_t> TopicOffset(const HelpPage& page, std::uint64_t context) {
    std::u16string name;
    for (char c : std::to_string(context)) name += static_cast<char16_t>(c);
    return TopicOffset(page, name);
}

}  // namespace ampliq::platform
