// What the help text's elements mean for its lines: blocks, headings,
// lists, tables, scripts and preformatted text. Private to the help text's
// files.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/help_text.h"
#include "platform/help_text_chars.h"
#include "platform/help_text_lines.h"

namespace ampliq::platform::help_text {

// The attributes of a start tag that the text uses, references decoded.
struct Attributes {
    std::u16string name;
    std::u16string id;
    std::u16string alt;
};

struct ElementRule;

// Takes the markup as the parser reads it, in document order.
class Renderer {
  public:
    // A character of text, references decoded. Here, to be inlined: it
    // runs for each character of the file.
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

    // Names in lower case.
    void StartTag(std::u16string_view name, const Attributes& attributes);
    void EndTag(std::u16string_view name);
    // The text of a <title>, references not yet decoded.
    void Title(std::u16string_view text);
    HelpPage Finish();

  private:
    void Element(const ElementRule& rule, bool start);
    void Block(int lines);
    void LineBreak();
    void OpenHeading(int level);
    void CloseHeading();
    void EndHeading();
    void OpenList(bool ordered);
    void CloseList();
    void OpenItem();
    void CloseItem();
    std::size_t ListIndent() const;
    void OpenTable();
    void CloseTable();
    void OpenRow();
    void CloseRow();
    void OpenCell(bool header);
    void CloseCell();
    void EndCell();
    void EndRow();
    void OpenScript(char16_t mark);
    void CloseScript();
    void EndScript();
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

}  // namespace ampliq::platform::help_text
