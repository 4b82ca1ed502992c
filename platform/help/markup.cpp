// The help file's markup read into the help model: tags, attributes,
// comments and the elements whose text is no markup (title, script, style).
#include <algorithm>
#include <string>
#include <string_view>

#include "platform/help/chars.h"
#include "platform/help/model.h"
#include "platform/help/model_builder.h"
#include "platform/help/references.h"
#include "text/utf16.h"

namespace ampliq::platform {
namespace {

using namespace help_text;

class Parser {
  public:
    explicit Parser(std::u16string_view text) : text_(text) {}

    HelpModelResult Run() {
        if (!text_.empty() && text_.front() == 0xfeff) ++pos_;
        while (pos_ < text_.size() && !builder_.OverBudget()) {
            const char16_t c = text_[pos_];
            if (c == u'<' && Markup()) continue;
            // CR LF is one line end, as in HTML.
            if (c == u'\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == u'\n') ++pos_;
            char32_t code = ReadChar(text_, pos_);
            if (IsHighSurrogate(code) && pos_ < text_.size() && IsLowSurrogate(text_[pos_])) {
                code = CodePoint(code, text_[pos_++]);
            }
            builder_.Char(code);
        }
        return builder_.Finish();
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
            builder_.EndTag(name);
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
            std::u16string* kept = attribute == u"name"      ? &attributes.name
                                   : attribute == u"id"      ? &attributes.id
                                   : attribute == u"alt"     ? &attributes.alt
                                   : attribute == u"href"    ? &attributes.href
                                   : attribute == u"src"     ? &attributes.src
                                   : attribute == u"colspan" ? &attributes.colspan
                                                             : nullptr;
            if (kept == nullptr) continue;
            kept->clear();
            for (std::size_t i = 0; i < value.size();) text::AppendUtf16(*kept, ReadChar(value, i));
        }
        pos_ = at + 1;
        builder_.StartTag(name, attributes);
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
            builder_.Title(text_.substr(pos_, end - pos_));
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
    ModelBuilder builder_;
    std::size_t noTitleEndFrom_ = std::u16string_view::npos;
};

}  // namespace

HelpModelResult ReadHelpModel(std::u16string_view html) {
    return Parser(html).Run();
}

}  // namespace ampliq::platform
