// The help model as RTF for a rich edit control: headings, marks, lists and
// tables in the few control words the model needs,
// and where its anchors, links and headings fall in the control's text.
// Every character of the file's text is written as text: markup's own
// characters escaped, everything beyond printable ASCII as \uN, so nothing
// in the file can become a control word. Standard library only, so that it
// can be tested and fuzzed on its own.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/help/model.h"

namespace ampliq::platform {

struct HelpRtfLook {
    std::string face = "Tahoma";  // printable ASCII only
    int halfPoints = 18;          // the text's size
    // The size written for super- and subscripts, which a rich edit control
    // draws smaller still; 0: the text's.
    int scriptHalfPoints = 0;
    // The width of `text` in twips, in the text's font with `marks`
    // (kHelpBold, kHelpCode), for lining up a table's columns.
    std::function<int(std::u16string_view text, unsigned marks)> width;
    // No column is made wider: a wider cell pushes the rest of its row on.
    int widestColumn = 5600;
};

// Places are the control's character positions: one a UTF-16 code unit, one
// for each paragraph's end and line break.
struct HelpRtfAnchor {
    std::u16string name;
    std::size_t position = 0;
};

struct HelpRtfLink {
    std::size_t start = 0;
    std::size_t end = 0;    // past its last character
    std::u16string target;  // the anchor it leads to
};

struct HelpRtfHeading {
    std::size_t position = 0;
    int level = 1;
};

struct HelpRtf {
    std::string rtf;
    std::size_t length = 0;                // of the text, without the control's final paragraph end
    std::vector<HelpRtfAnchor> anchors;    // in document order
    std::vector<HelpRtfLink> links;        // in document order
    std::vector<HelpRtfHeading> headings;  // in document order
};

//   heading 2 {anchor "7", "Keys"}, paragraph {"x", bold "{y}"}
//     ->  {\rtf1 ... {\b\fs27 Keys}\par ... x{\b \{y\}}}
//         anchors {"7", 0}, length 9 ("Keys", a paragraph end, "x{y}")
HelpRtf WriteHelpRtf(const HelpModel& model, const HelpRtfLook& look);

// Where the anchor `name` is (names match exactly); nullopt when none is.
std::optional<std::size_t> HelpRtfAnchorPosition(const HelpRtf& rtf, std::u16string_view name);

// The topic holding `position`: from the heading at or before it to the
// next heading of the same or a higher level, or the end.
std::pair<std::size_t, std::size_t> HelpRtfTopicRange(const HelpRtf& rtf, std::size_t position);

// The link at `position`, or null.
const HelpRtfLink* HelpRtfLinkAt(const HelpRtf& rtf, std::size_t position);

}  // namespace ampliq::platform
