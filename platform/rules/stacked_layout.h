// A dialog laid out for a narrow screen, derived from its template's rows
// and columns, so that a change to the template shows in both layouts. The
// controls keep their template order (and so the Tab order and the groups);
// only where each one stands changes. Standard library only.
//
// The rule:
// - Rows: the visible controls, top to bottom; a control joins the row
//   above when its vertical centre lies inside the row's extent so far, or
//   the row's first control's centre lies inside its own extent.
// - Segments: a row is read left to right and cut before each label (a
//   static text whose right-hand neighbour is an edit control); a picture
//   is a segment of its own.
// - Sections: consecutive rows cut into the same number (two or more) of
//   segments, each segment overlapping across only the same column of the
//   rows before it, are sides standing beside each other: each side becomes
//   a section, left side first. A run of uncut rows is one section.
// - Cells: the narrow layout has four columns, label - field - unit - action.
//   In a segment with an edit control, texts before it are its label, texts
//   after it its unit and a button after it its action; a segment without
//   one shares the row between its controls (one, two or four of them),
//   else gives each a row; a picture takes a whole row.
//
// The calculator thus shows the input side, then the output side, then the
// gains, one under another, each row label - field - unit - Go.
#pragma once

#include <span>
#include <vector>

#include "platform/dialog_template.h"

namespace ampliq::platform {

inline constexpr int kStackedColumns = 4;

// What a screen must show for the classic layout to stay (else the narrow one
// is used), in CSS pixels: text, any target, and on a touch screen the push
// buttons and menu items (WCAG 2.2's target sizes; 44 is the touch platforms'
// own least).
inline constexpr int kLegibleTextPixels = 14;
inline constexpr int kTargetPixels = 24;
inline constexpr int kTouchTargetPixels = 44;

struct StackedPlace {
    int row = -1;  // -1: not placed (a control that is not visible)
    int column = 0;
    int span = 1;
};

struct StackedLayout {
    std::vector<StackedPlace> places;  // one per control, in template order
    int rows = 0;
    std::vector<int> sectionStarts;  // the first row of each section after the first
};

StackedLayout StackedLayoutOf(std::span<const ControlTemplate> controls);

}  // namespace ampliq::platform
