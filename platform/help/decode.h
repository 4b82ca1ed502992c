// The help file as plain text, for a help window that is a read-only
// multi-line edit control: the help model's headings, paragraphs, lists and
// tables laid out in lines, and where each topic's anchor falls in them; and
// the help file's bytes decoded. Standard library only, so that any backend
// can use it and it can be fuzzed on its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/help/model.h"

namespace ampliq::platform {

// The help file's bytes as text. UTF-8, with or without its byte order mark
// (the file declares charset=utf-8); a UTF-16 byte order mark, little or big
// endian, selects UTF-16 instead, as the Qt backend's HTML decoder does. Each
// byte sequence that is not UTF-8 becomes one U+FFFD per maximal invalid
// part, as in browsers; so does an odd byte left at the end of UTF-16.
//
//   "a\xC3\x97b"        ->  u"a×b"
//   "\xEF\xBB\xBFHelp"  ->  u"Help"
//   "\xFF\xFEH\0i\0"    ->  u"Hi"
//   "a\xE2\x88"         ->  u"a\uFFFD"       (cut short)
//   "\xC0\xAF"          ->  u"\uFFFD\uFFFD"  (overlong)
std::u16string DecodeHelpFile(std::string_view bytes);

struct HelpAnchor {
    std::u16string name;
    // Where the line holding the anchor starts in HelpPage::text, in UTF-16
    // code units, as an edit control counts characters ("\r\n" is two).
    std::size_t offset = 0;
    // The number of line ends before it. A rich edit control keeps one
    // character per line end: there the same place is offset - line.
    std::size_t line = 0;
};

struct HelpPage {
    std::u16string title;             // of <title>, white space collapsed; empty if none
    std::u16string text;              // lines ended by "\r\n", none after the last
    std::vector<HelpAnchor> anchors;  // in document order
};

// The help model laid out as plain text:
//  - h1 and h2 on a line of their own, underlined with as many '=' (h1) or
//    '-' (h2) as the longest line of the heading has characters; h3 to h6
//    only on their own line. A heading keeps its spelling: upper case would
//    lose it, and the standard library cannot map case beyond ASCII.
//  - Blocks apart by their gap: one line end, or a blank line.
//  - List items as "  • " (ul) and "  1. " (ol); each level of nesting
//    indents four more columns.
//  - A table row on one line, its cells separated by tabs (for the window
//    to line the columns up in its own font), a cell that spans columns
//    followed by a tab for each more; a first row with header cells is
//    followed by a rule of '-' as long as each header cell. Line breaks in
//    a cell become spaces.
//  - Preformatted text as it is, its tabs as spaces to stops every eight
//    columns, so that only a table's rows hold tabs.
//  - Superscripts and subscripts as '^' and '_', with parentheses around
//    anything more than a number or a word: every font has those
//    characters, and engineers read 10^3 and log_10 at a glance.
//  - Where a long word may break (U+200B), a line end; a space in a table.
//  - A line of 500 characters or more ends at its next space.
//  - A picture as its alternative text.
// Anchors belong to the line where the next text after them starts.
//
//   heading 2 {anchor "7", "Keys"}, paragraph {"F1 & Esc"}
//     ->  text u"Keys\r\n----\r\n\r\nF1 & Esc", anchors {u"7", offset 0, line 0}
//   list items {"a"}, {"b", ordered, number 1, indent 2}
//     ->  u"  • a\r\n      1. b"
//   table {{th "Key", th "Does"}, {td "F1", td "Help"}}
//     ->  u"Key\tDoes\r\n---\t----\r\nF1\tHelp"
//   "10", superscript "3", ", e", superscript "L/20"  ->  u"10^3, e^(L/20)"
HelpPage LayOutHelpText(const HelpModel& model);

// Where the topic `name` starts in page.text: the offset of its first anchor
// of that name (names match exactly); nullopt when there is none.
//
//   TopicOffset(page, u"7")  ->  0      (the example above)
//   TopicOffset(page, u"8")  ->  nullopt
std::optional<std::size_t> TopicOffset(const HelpPage& page, std::u16string_view name);

// The topic of help context number `context`: the anchor named by its
// decimal digits, the name the Qt backend scrolls to.
//
//   TopicOffset(page, 7u)  ->  0
std::optional<std::size_t> TopicOffset(const HelpPage& page, std::uint64_t context);

}  // namespace ampliq::platform
