// The help engine's look at a help file before it builds a document from it:
// whether the file stays within what the text layout handles quickly and
// without running out of stack. Standard library only, so that it can be
// fuzzed on its own.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/help/budget.h"

namespace ampliq::platform {

// Limits far above any real help file (ours is about 11 KB, with elements
// nested at most 8 deep, one level of tables and under 100 cells), and far
// below what stalls the layout: each level of nested tables doubles the
// layout time of what it holds (20 levels take a minute), 3,000 of them
// overflow the stack, and nested lists cost the square of their depth.
inline constexpr std::size_t kMaxHelpFileBytes = 512 * 1024;
inline constexpr int kMaxHelpNesting = 64;
inline constexpr int kMaxHelpTableNesting = 4;

enum class HelpFileFault { kNone, kTooLarge, kTooDeep, kTablesTooDeep, kTooManyCells };

// The first limit that the decoded HTML `text` exceeds. It reads tags as the
// rich-text parser does (any '<' opens one, spaces may follow it, quoting of
// attribute values, comments) and counts the elements open at once, closing
// only what that parser closes too: an element at its end tag, and a p or li
// by another of its kind. Tables and cells that the parser adds around a
// stray tr or td count as well; a tag name built from character references
// counts as a table.
HelpFileFault CheckHelpFile(std::u16string_view text);

}  // namespace ampliq::platform
