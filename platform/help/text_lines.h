// The help text's line writer: pending line ends, the indent or list marker
// that opens a line, collapsed white space, and the anchors waiting for the
// line they belong to. Private to the help text's files.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/help/chars.h"
#include "platform/help/decode.h"

namespace ampliq::platform::help_text {

// A line this long ends at its next space: the edit control wraps a line in
// time that grows with the square of its length (a paragraph of 64,000
// characters takes seconds under Wine). Our longest line has 345.
inline constexpr std::size_t kLongLine = 500;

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

    // Spaces to the next of the tab stops every `every` columns, the indent
    // included.
    void TabStop(std::size_t every) {
        Open();
        const std::size_t column = WidthSince(lineStart_);
        for (std::size_t n = every - column % every; n > 0; --n) out_ += u' ';
        spaceable_ = true;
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
        if (space_ && spaceable_) {
            if (out_.size() - lineStart_ >= kLongLine) {
                NewLine();
                Open();
            } else {
                out_ += u' ';
            }
        }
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

}  // namespace ampliq::platform::help_text
