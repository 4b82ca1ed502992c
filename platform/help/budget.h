// The help model's budget: how much of each costly thing a help file may
// hold. Each number leaves the real help file (about 11 KB: 9,000
// characters of text, 8 anchors, 140 table cells, no pictures, no
// preformatted text, words under 30 characters) ample room, and keeps the costliest file within all
// of them well under a second to lay out on every backend.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ampliq::platform {

// Characters of text, white space collapsed: the rich edit control of the
// Windows help window takes about 10 microseconds a character to lay its
// lines out under Wine (0.6 s for this many), and our help has 9,000.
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
// Every line of preformatted text is a line of its own in the layout,
// however short.
inline constexpr std::size_t kMaxHelpPreformattedLines = 5000;

}  // namespace ampliq::platform
