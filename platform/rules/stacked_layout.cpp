/*
 * Rearranges a dialog's visible controls from their free positions into one grid of
 * kStackedColumns columns. RowsOf groups them into rows by height on the dialog, and SegmentsOf
 * cuts each row into pieces that belong together. StackedLayoutOf then joins neighbouring rows
 * whose pieces line up and hands them, one side after the other, to a Placer, which numbers the
 * grid rows in the order of its calls. Controls are known throughout by their index in the
 * template, which is also their index in the layout's places.
 */
#include "platform/rules/stacked_layout.h"

#include <algorithm>

namespace ampliq::platform {
namespace {

using Controls = std::span<const ControlTemplate>;

struct Extent {
    // With the upper end left out, [0, 10) and [10, 20) touch but do not overlap.
    int low, high;  // [low, high)
    bool Overlaps(const Extent& other) const { return low < other.high && other.low < high; }
    bool HoldsCentre(int from, int size) const {
        // Compares doubled values so that a centre between two units is not rounded: from 3 with
        // size 5 gives 11, which stands for 5.5.
        const int twice = 2 * from + size;
        return 2 * low <= twice && twice < 2 * high;
    }
};

using Segment = std::vector<int>;  // control indices, left to right
struct Row {
    std::vector<Segment> segments;
};

bool IsPicture(ControlKind kind) {
    return kind == ControlKind::StaticBitmap || kind == ControlKind::StaticIcon;
}

// The segment must not be empty. SegmentsOf keeps to this by adding a control right after it opens
// a segment.
Extent Across(const Controls controls, const Segment& segment) {
    Extent e{controls[static_cast<std::size_t>(segment.front())].x, 0};
    for (const int i : segment) {
        const ControlTemplate& c = controls[static_cast<std::size_t>(i)];
        e.low = std::min(e.low, c.x);
        e.high = std::max(e.high, c.x + c.cx);
    }
    return e;
}

std::vector<std::vector<int>> RowsOf(const Controls controls) {
    std::vector<int> order;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        // A control that is not visible joins no row, so its place keeps the default value.
        if (controls[i].style & WS_VISIBLE) order.push_back(static_cast<int>(i));
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return controls[static_cast<std::size_t>(a)].y < controls[static_cast<std::size_t>(b)].y;
    });
    std::vector<std::vector<int>> rows;
    Extent extent{0, 0};
    for (const int i : order) {
        const ControlTemplate& c = controls[static_cast<std::size_t>(i)];
        bool joins = false;
        if (!rows.empty()) {
            // The row is still in order of y here, so its first entry is the topmost control, the
            // one that opened it.
            const ControlTemplate& first = controls[static_cast<std::size_t>(rows.back()[0])];
            // Tested both ways so that a tall control can join a low one. With a row opened at y
            // 10, height 12, a control at y 14, height 20 has its centre at 24, outside [10, 22),
            // but its own [14, 34) holds the row's centre, 16.
            joins = extent.HoldsCentre(c.y, c.cy) ||
                    Extent{c.y, c.y + c.cy}.HoldsCentre(first.y, first.cy);
        }
        if (joins) {
            rows.back().push_back(i);
            // The low end needs no update, as controls arrive in order of y.
            extent.high = std::max(extent.high, c.y + c.cy);
        } else {
            rows.push_back({i});
            extent = {c.y, c.y + c.cy};
        }
    }
    for (std::vector<int>& row : rows) {
        // Sorting by x must wait until the rows are complete, because the grouping above relies on
        // the first entry being the one that opened the row.
        std::stable_sort(row.begin(), row.end(), [&](int a, int b) {
            const ControlTemplate& ca = controls[static_cast<std::size_t>(a)];
            const ControlTemplate& cb = controls[static_cast<std::size_t>(b)];
            return ca.x != cb.x ? ca.x < cb.x : ca.y < cb.y;
        });
    }
    return rows;
}

Row SegmentsOf(const Controls controls, const std::vector<int>& row) {
    Row out;
    for (std::size_t k = 0; k < row.size(); ++k) {
        const ControlKind kind = controls[static_cast<std::size_t>(row[k])].kind;
        // A label opens a segment only directly before an edit. Label, edit, unit, label, edit is
        // thus cut in two before the second label, and the unit stays with its field.
        const bool label = kind == ControlKind::StaticText && k + 1 < row.size() &&
                           controls[static_cast<std::size_t>(row[k + 1])].kind == ControlKind::Edit;
        const bool afterPicture =
            k > 0 && IsPicture(controls[static_cast<std::size_t>(row[k - 1])].kind);
        if (out.segments.empty() || label || IsPicture(kind) || afterPicture)
            out.segments.emplace_back();
        out.segments.back().push_back(row[k]);
    }
    return out;
}

// Whether each segment of `row` meets the same column of the side-by-side
// rows so far, and no other.
bool Aligned(const Controls controls, const std::vector<Extent>& columns, const Row& row) {
    if (row.segments.size() != columns.size()) return false;
    for (std::size_t s = 0; s < columns.size(); ++s) {
        const Extent e = Across(controls, row.segments[s]);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            // Overlap must hold exactly for the segment's own column. With columns [0, 50) and
            // [60, 110), a first segment of [0, 70) meets both, and the row does not align.
            if (e.Overlaps(columns[c]) != (c == s)) return false;
        }
    }
    return true;
}

class Placer {
  public:
    Placer(const Controls controls, StackedLayout& layout) : m_controls(controls), m_out(layout) {}

    void StartSection() {
        // The first section gets no entry, so the list holds only the rows where a later section
        // begins.
        if (m_out.rows > 0) m_out.sectionStarts.push_back(m_out.rows);
    }

    void Place(const Segment& segment) {
        const auto it = std::find_if(segment.begin(), segment.end(),
                                     [&](int i) { return KindOf(i) == ControlKind::Edit; });
        // A picture is alone in its segment, since SegmentsOf starts a new one after it, so
        // placing the front control places all.
        if (IsPicture(KindOf(segment.front()))) {
            Put(segment.front(), NewRow(), 0, kStackedColumns);
        } else if (it != segment.end()) {
            PlaceField(segment, static_cast<std::size_t>(it - segment.begin()));
        } else {
            const int count = static_cast<int>(segment.size());
            // Controls without a field share one row in equal parts if their count divides the
            // columns; otherwise each gets a row of its own.
            if (kStackedColumns % count == 0) {
                const int row = NewRow();
                const int span = kStackedColumns / count;
                for (int k = 0; k < count; ++k)
                    Put(segment[static_cast<std::size_t>(k)], row, k * span, span);
            } else {
                for (const int i : segment) Put(i, NewRow(), 0, kStackedColumns);
            }
        }
    }

  private:
    ControlKind KindOf(int i) const { return m_controls[static_cast<std::size_t>(i)].kind; }

    // The row count before the increment is the index of the new row.
    int NewRow() { return m_out.rows++; }

    void Put(int i, int row, int column, int span) {
        m_out.places[static_cast<std::size_t>(i)] = {row, column, span};
    }

    // Label - field - unit - action; a control whose cell is taken starts
    // the next row.
    void PlaceField(const Segment& segment, std::size_t edit) {
        // Within a row the columns only rise. Label, edit, button, button takes columns 0, 1 and
        // 3; the second button wants 3 when next is 4, so it opens a new row and stands in column
        // 3 there.
        int row = NewRow();
        int next = 0;
        for (std::size_t k = 0; k < segment.size(); ++k) {
            const ControlKind kind = KindOf(segment[k]);
            int column = 3;
            if (k < edit) {
                column = 0;
            } else if (k == edit || kind == ControlKind::Edit) {
                column = 1;
            } else if (kind == ControlKind::StaticText) {
                column = 2;
            }
            if (column < next) {
                row = NewRow();
                next = 0;
            }
            Put(segment[k], row, column, 1);
            next = column + 1;
        }
    }

    const Controls m_controls;
    StackedLayout& m_out;
};

}  // namespace

StackedLayout StackedLayoutOf(const Controls controls) {
    StackedLayout layout;
    layout.places.resize(controls.size());
    std::vector<Row> rows;
    for (const std::vector<int>& row : RowsOf(controls)) rows.push_back(SegmentsOf(controls, row));

    Placer placer(controls, layout);
    for (std::size_t r = 0; r < rows.size();) {
        // The rows that stand together: side by side, or a run of uncut rows.
        std::size_t end = r + 1;
        const std::size_t sides = rows[r].segments.size();
        if (sides > 1) {
            std::vector<Extent> columns;
            for (const Segment& segment : rows[r].segments)
                columns.push_back(Across(controls, segment));
            while (end < rows.size() && Aligned(controls, columns, rows[end])) {
                for (std::size_t s = 0; s < sides; ++s) {
                    const Extent e = Across(controls, rows[end].segments[s]);
                    // Columns widen with each row that joins, so the next row is measured against
                    // all rows before it.
                    columns[s] = {std::min(columns[s].low, e.low),
                                  std::max(columns[s].high, e.high)};
                }
                ++end;
            }
            // Goes down one side completely before the next: rows A B and C D come out as A, C,
            // then a new section with B, D.
            for (std::size_t s = 0; s < sides; ++s) {
                placer.StartSection();
                for (std::size_t k = r; k < end; ++k) placer.Place(rows[k].segments[s]);
            }
        } else {
            while (end < rows.size() && rows[end].segments.size() == 1) ++end;
            placer.StartSection();
            for (std::size_t k = r; k < end; ++k) placer.Place(rows[k].segments[0]);
        }
        // The end is at least r + 1, so each round consumes a row and the loop finishes.
        r = end;
    }
    return layout;
}

}  // namespace ampliq::platform
