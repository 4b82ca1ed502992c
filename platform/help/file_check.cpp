#include "platform/help/file_check.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace ampliq::platform {
namespace {

// The characters that Qt counts as white space.
bool IsSpace(char16_t c) {
    return (c >= 0x09 && c <= 0x0d) || c == 0x20 || c == 0x85 || c == 0xa0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200a) || c == 0x2028 || c == 0x2029 || c == 0x202f ||
           c == 0x205f || c == 0x3000;
}

char16_t Lower(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// Elements that hold nothing, so never nest.
bool IsVoid(std::u16string_view name) {
    static constexpr std::array<std::u16string_view, 15> kVoid = {
        u"area", u"base", u"br",    u"col",    u"embed", u"hr",  u"img",     u"input",
        u"link", u"meta", u"param", u"source", u"track", u"wbr", u"basefont"};
    return std::find(kVoid.begin(), kVoid.end(), name) != kVoid.end();
}

class Reader {
  public:
    explicit Reader(std::u16string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ >= text_.size(); }
    bool Next(char16_t c) const { return pos_ < text_.size() && text_[pos_] == c; }
    bool NextButOne(char16_t c) const { return pos_ + 1 < text_.size() && text_[pos_ + 1] == c; }
    char16_t Take() { return text_[pos_++]; }
    void Skip(std::size_t n) { pos_ = std::min(text_.size(), pos_ + n); }

    void SkipSpace() {
        while (!AtEnd() && IsSpace(text_[pos_])) ++pos_;
    }

    void SkipPast(std::u16string_view end) {
        const std::size_t at = text_.find(end, pos_);
        pos_ = at == std::u16string_view::npos ? text_.size() : at + end.size();
    }

    // A word as the parser reads names and attribute values: quoted, or up
    // to white space, '<', '=', '>' or "/>". `entity` tells whether it held
    // a character reference, which the parser would have resolved.
    std::u16string Word(bool& entity) {
        std::u16string word;
        if (Next(u'"') || Next(u'\'')) {
            const char16_t quote = Take();
            while (!AtEnd()) {
                const char16_t c = Take();
                // The parser lets a backslash keep a single quote in the value.
                if (c == quote && (quote == u'"' || text_[pos_ - 2] != u'\\')) break;
                entity = entity || c == u'&';
                word += Lower(c);
            }
            return word;
        }
        while (!AtEnd()) {
            const char16_t c = text_[pos_];
            if (c == u'>' || (c == u'/' && NextButOne(u'>')) || c == u'<' || c == u'=' ||
                IsSpace(c)) {
                break;
            }
            entity = entity || c == u'&';
            word += Lower(c);
            ++pos_;
        }
        return word;
    }

    // Attributes are read only after white space that follows the name.
    void SkipAttributes() {
        if (AtEnd() || !IsSpace(text_[pos_])) return;
        while (!AtEnd()) {
            SkipSpace();
            if (Next(u'>') || Next(u'/')) return;
            bool entity = false;
            if (Word(entity).empty()) return;
            SkipSpace();
            if (Next(u'=')) {
                Take();
                SkipSpace();
                Word(entity);
            }
        }
    }

    // The rest of a tag up to its '>'; true when a '/' closed it.
    bool FinishTag() {
        bool closed = false;
        while (!AtEnd() && !Next(u'>')) closed = Take() == u'/' || closed;
        Skip(1);
        return closed;
    }

  private:
    std::u16string_view text_;
    std::size_t pos_ = 0;
};

class Nesting {
  public:
    // `closed`: the tag ended with a '/', so the element holds nothing.
    HelpFileFault Open(std::u16string name, bool entity, bool closed) {
        if (entity) {
            // Whatever it names once resolved, count it as the costliest.
            if (const HelpFileFault fault = Push(u"table"); fault != HelpFileFault::kNone) {
                return fault;
            }
            return Cell();
        }
        // The parser nests neither in itself.
        if ((name == u"p" || name == u"li") && !open_.empty() && open_.back() == name) {
            open_.pop_back();
        }
        if (name == u"td" || name == u"th") {
            if (const HelpFileFault fault = Cell(); fault != HelpFileFault::kNone) return fault;
            if (!IsOpen(u"tr")) {
                if (const HelpFileFault fault = Push(u"table"); fault != HelpFileFault::kNone) {
                    return fault;
                }
                if (const HelpFileFault fault = Push(u"tr"); fault != HelpFileFault::kNone) {
                    return fault;
                }
            }
        }
        if (name == u"tr" && !IsOpen(u"table")) {
            if (const HelpFileFault fault = Push(u"table"); fault != HelpFileFault::kNone) {
                return fault;
            }
        }
        return closed ? HelpFileFault::kNone : Push(std::move(name));
    }

    // An end tag closes its element and all opened inside it; one without an
    // open element is ignored.
    void Close(std::u16string_view name) {
        const auto it = std::find(open_.rbegin(), open_.rend(), name);
        if (it == open_.rend()) return;
        const auto first = it.base() - 1;
        tables_ -= static_cast<int>(std::count(first, open_.end(), u"table"));
        open_.erase(first, open_.end());
    }

  private:
    bool IsOpen(std::u16string_view name) const {
        return std::find(open_.begin(), open_.end(), name) != open_.end();
    }

    HelpFileFault Cell() {
        return ++cells_ > kMaxHelpTableCells ? HelpFileFault::kTooManyCells : HelpFileFault::kNone;
    }

    HelpFileFault Push(std::u16string name) {
        if (name == u"table" && ++tables_ > kMaxHelpTableNesting) {
            return HelpFileFault::kTablesTooDeep;
        }
        open_.push_back(std::move(name));
        return open_.size() > static_cast<std::size_t>(kMaxHelpNesting) ? HelpFileFault::kTooDeep
                                                                        : HelpFileFault::kNone;
    }

    std::vector<std::u16string> open_;
    int tables_ = 0;
    std::size_t cells_ = 0;
};

}  // namespace

HelpFileFault CheckHelpFile(std::u16string_view text) {
    if (text.size() > kMaxHelpFileBytes) return HelpFileFault::kTooLarge;
    Reader reader(text);
    Nesting nesting;
    while (!reader.AtEnd()) {
        if (reader.Take() != u'<') continue;
        reader.SkipSpace();
        if (reader.Next(u'!')) {
            reader.Take();
            if (reader.Next(u'-') && reader.NextButOne(u'-')) {
                reader.Skip(2);
                reader.SkipPast(u"-->");
            } else {
                reader.SkipPast(u">");
            }
            continue;
        }
        bool entity = false;
        if (reader.Next(u'/')) {
            reader.Take();
            const std::u16string name = reader.Word(entity);
            reader.SkipPast(u">");
            // A name with a reference in it may close anything: close nothing.
            if (!entity) nesting.Close(name);
            continue;
        }
        std::u16string name = reader.Word(entity);
        reader.SkipAttributes();
        const bool closed = reader.FinishTag();
        // A nameless tag holds no elements.
        if (name.empty() || IsVoid(name)) continue;
        if (const HelpFileFault fault = nesting.Open(std::move(name), entity, closed);
            fault != HelpFileFault::kNone) {
            return fault;
        }
    }
    return HelpFileFault::kNone;
}

}  // namespace ampliq::platform
