// The help model built from the markup as the parser reads it: what each
// element means for blocks, lists, tables, marks, links, anchors and
// pictures, white space collapsed, and the budget counted as it grows.
// Private to the help model's files.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/help/model.h"

namespace ampliq::platform::help_text {

// The attributes of a start tag that the model uses, references decoded.
struct Attributes {
    std::u16string name;
    std::u16string id;
    std::u16string alt;
    std::u16string href;
    std::u16string src;
    std::u16string colspan;
};

struct ElementRule;

// A run of `kind` holding `text`, unmarked and in no link.
inline HelpRun Run(HelpRunKind kind, std::u16string text = {}) {
    HelpRun run;
    run.kind = kind;
    run.text = std::move(text);
    return run;
}

class ModelBuilder {
  public:
    // A character of text, references decoded.
    void Char(char32_t c);
    // Names in lower case.
    void StartTag(std::u16string_view name, const Attributes& attributes);
    void EndTag(std::u16string_view name);
    // The text of a <title>, references not yet decoded.
    void Title(std::u16string_view text);
    // Once over budget, nothing more is read.
    bool OverBudget() const { return fault_ != HelpModelFault::kNone; }
    HelpModelResult Finish();

  private:
    void Element(const ElementRule& rule, bool start, const Attributes& attributes);
    std::vector<HelpRun>& Container();
    void Put(char32_t c);
    // The title's or an alternative text's characters within the budget,
    // at most `longest` code units, white space collapsed, a long word given
    // places to break when it `breaks`; references decoded when it has them.
    std::u16string InlineText(std::u16string_view text, bool references, std::size_t longest,
                              bool breaks);
    void PutRun(HelpRunKind kind, std::u16string text, std::size_t picture = 0);
    void Space() { space_ = true; }
    void FlushSpace();
    void Block(int lines);
    void LineBreak();
    void Anchor(std::u16string name);
    void Picture(const Attributes& attributes);
    void OpenHeading(int level);
    void OpenList(bool ordered);
    void CloseList();
    void OpenItem();
    void CloseItem();
    void OpenTable();
    void CloseTable();
    void FinishTable();
    void OpenRow();
    void OpenCell(bool header, std::u16string_view span);
    void OpenScript(unsigned mark);
    void CloseScript();
    void EndScripts();
    void Fail(HelpModelFault fault);
    // Count characters, a run, or a letter's combining marks (`marks`)
    // against the budget; false when it is over.
    bool Count(std::size_t characters = 1);
    bool CountRun();
    bool CountLink();
    bool CountMark(bool combining, std::size_t& marks);
    unsigned Marks() const;
    struct List {
        bool ordered;
        std::size_t items;
    };
    HelpModel model_;
    HelpModelFault fault_ = HelpModelFault::kNone;
    bool titled_ = false;
    // Whether the last block takes inline content.
    bool open_ = false;
    int gap_ = 0;
    bool space_ = false;
    bool spaceable_ = false;
    std::size_t unbroken_ = 0;
    std::size_t combining_ = 0;
    int heading_ = 0;
    std::vector<List> lists_;
    bool itemPending_ = false;
    int tables_ = 0;
    bool inCell_ = false;
    int bold_ = 0;
    int italic_ = 0;
    int code_ = 0;
    std::vector<unsigned> scripts_;
    std::size_t link_ = kNoHelpLink;
    std::vector<std::u16string> pendingAnchors_;
    std::size_t characters_ = 0;
    std::size_t anchors_ = 0;
    std::size_t cells_ = 0;
    std::size_t runs_ = 0;
    std::uint64_t picturePixels_ = 0;
};

}  // namespace ampliq::platform::help_text
