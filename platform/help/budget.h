// The help model's budget: how much of each costly thing a help file may
// hold. Each number leaves the real help file (about 12 KB: 9,000
// characters of text, 8 anchors, 140 table cells, no pictures, words under
// 30 characters) ample room, and keeps the costliest file within all of them
// well under a second to lay out on every backend.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ampliq::platform {

// The help file's size: a file over it is refused unread.
inline constexpr std::size_t kMaxHelpFileBytes = 512 * 1024;

// Characters of text, white space collapsed: the rich edit control of the
// Windows help window takes about 10 microseconds a character to lay its
// lines out under Wine (0.6 s for this many), and our help has 9,000. The
// title, pictures' alternative texts, anchors' names and links' targets
// count too: each renderer writes them. A link's target counts once for the
// link, and again for each anchor inside it, where the HTML closes the link
// and opens it again.
inline constexpr std::size_t kMaxHelpCharacters = 64 * 1024;
// A picture's side, and all pictures' pixels together: one screen-filling
// picture, or many small ones; 16 MB decoded as 32-bit pixels (a 16-bit
// picture decodes to twice that).
inline constexpr std::uint32_t kMaxHelpPictureSide = 2048;
inline constexpr std::uint64_t kMaxHelpPicturePixels = 2048 * 2048;
// Each picture costs a resource and a layout object whatever its size.
inline constexpr std::size_t kMaxHelpPictures = 64;
// A table is laid out whole, each cell as narrow as its column: 1,000 cells
// of 500 letters take 0.3 s on Qt. Rows of at most 32 columns (ours have 4):
// more could not be read in a help window's width anyway.
inline constexpr std::size_t kMaxHelpTableCells = 1000;
inline constexpr std::size_t kMaxHelpTableColumns = 32;
// A word longer than a line is broken after every this many characters: line
// breaking costs the square of a word's length in rich-text engines, and
// Wine's rich edit control breaks lines only at spaces.
inline constexpr std::size_t kMaxHelpUnbrokenRun = 80;
// Combining marks on one letter: languages use up to 4; each more is one
// more glyph stacked at the same place, shaped again with every line.
inline constexpr std::size_t kMaxHelpCombiningMarks = 8;
// A help file needs one anchor per topic.
inline constexpr std::size_t kMaxHelpAnchors = 1000;
// Runs of text, line breaks, anchors, pictures, blocks and table cells:
// each is an object in the model, markup in the HTML and the RTF, and a
// fragment or block in the rich-text engine's document, whatever its length.
// Our help has about 500.
inline constexpr std::size_t kMaxHelpRuns = 16 * 1024;
// What a title bar can show; a longer title is cut, so that no window
// system is handed more.
inline constexpr std::size_t kMaxHelpTitleCharacters = 160;

}  // namespace ampliq::platform
