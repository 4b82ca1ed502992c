// The help file as a small document: headings, paragraphs, emphasis, lists,
// tables, links between topics, anchors and embedded pictures, and nothing
// else (no styles, sizes or file names). Each backend renders this, never
// the file's own HTML. It is read within a budget (budget.h), so that
// whatever a backend does with it stays small and quick. Standard library
// only, so that any backend can use it and it can be fuzzed on its own.
//
// The program's help file has neither preformatted text nor pictures. <pre>
// reads as a paragraph. Pictures stay for now: the Qt window and the page
// show them, the Win32 window their alternative text, each behind a PNG
// header check and the budget; taking them out is a change to all three
// windows at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ampliq::platform {

// Marks of a run of text, combined as bits.
enum HelpMark : unsigned {
    kHelpBold = 1,
    kHelpItalic = 2,
    kHelpCode = 4,  // teletype: code, kbd, samp, tt
    kHelpSuperscript = 8,
    kHelpSubscript = 16,
};

enum class HelpRunKind {
    kText,
    kLineBreak,
    kAnchor,   // text is the anchor's name
    kPicture,  // text is its alternative text; picture indexes HelpModel::pictures
};

inline constexpr std::size_t kNoHelpLink = static_cast<std::size_t>(-1);

// A piece of a block's content. Text has its white space collapsed (one
// space between words, none at a block's ends); a word longer than the
// budget allows holds a U+200B ZERO WIDTH SPACE wherever it may break.
struct HelpRun {
    HelpRunKind kind = HelpRunKind::kText;
    std::u16string text;
    unsigned marks = 0;
    std::size_t link = kNoHelpLink;  // indexes HelpModel::links
    std::size_t picture = 0;
};

struct HelpCell {
    std::vector<HelpRun> runs;
    bool header = false;
    std::size_t span = 1;  // columns taken, never past the table's last column
};

struct HelpRow {
    std::vector<HelpCell> cells;
};

enum class HelpBlockKind { kParagraph, kHeading, kListItem, kTable };

struct HelpBlock {
    HelpBlockKind kind = HelpBlockKind::kParagraph;
    // Line ends before it: 1 (next line) or 2 (after a blank line); the
    // first block has none.
    int gap = 2;
    int level = 0;           // a heading's, 1 to 6
    std::size_t indent = 0;  // the lists it is in, at most kMaxHelpListLevels
    bool ordered = false;    // a list item's list
    std::size_t number = 0;  // an item of an ordered list
    std::vector<HelpRun> runs;
    std::vector<HelpRow> rows;  // a table's
    std::size_t columns = 0;    // a table's
};

// A picture from a data: URL, checked to be a PNG of this size (its own
// header says so, whatever the URL claims); backends decode it as PNG and
// nothing else.
struct HelpPicture {
    std::string png;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

struct HelpModel {
    // Of <title>, white space collapsed, at most kMaxHelpTitleCharacters;
    // empty if none.
    std::u16string title;
    std::vector<HelpBlock> blocks;
    std::vector<HelpPicture> pictures;
    // The anchor each link leads to, once for all the runs in it.
    std::vector<std::u16string> links;
};

// Deeper lists share the deepest indent, so that what they take stays
// within a fixed multiple of the file's size however deep they nest.
inline constexpr std::size_t kMaxHelpListLevels = 8;

// What stopped the reading: the budget item that the file exceeds.
enum class HelpModelFault {
    kNone,
    kTooMuchText,
    kTooManyPictures,
    kTooManyPicturePixels,
    kTooManyTableCells,
    kTooManyCombiningMarks,
    kTooManyAnchors,
    kTooManyRuns,
};

struct HelpModelResult {
    HelpModel model;
    HelpModelFault fault = HelpModelFault::kNone;
};

// The help file's decoded HTML read into the model; the fault is the first
// budget item exceeded (the model is then incomplete and not to be shown).
// Only the file's text is read: a link leads only to an anchor ("#name"),
// a picture only comes from a data: URL, an element's other attributes and
// the head (but its title) are dropped. Malformed markup never stops the
// reading and takes linear time: a '<' that cannot start a tag is text, a
// quoted value left open ends at the tag's next '>', a <title> left open at
// the next tag; an open comment, script or style hides the rest of the file,
// as in a browser. Only the outermost table is a table: one in a cell flows
// as the cell's text, as do the cell's blocks.
//
//   <title>Help</title><h2><a name="7"></a>Keys</h2><p>F1 &amp; <b>Esc</b></p>
//     ->  title u"Help", blocks {heading 2: anchor "7", text "Keys"},
//                               {paragraph: text "F1 & ", bold text "Esc"}
HelpModelResult ReadHelpModel(std::u16string_view html);

}  // namespace ampliq::platform
