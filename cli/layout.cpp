#include "cli/layout.h"

#include <algorithm>
#include <vector>

#include "cli/json_text.h"

namespace ampliq::cli {

namespace {

// Wide enough for every "%.4lE" text, so that ordinary results line up
// whatever the fields hold.
constexpr std::size_t kMinTextWidth = 11;
constexpr std::string_view kSideGap = "    ";

enum class LabelAlign { Left, Right };

// One column of the window: labels, field texts and units, each padded to
// the widest entry of the column, in characters.
class Column {
  public:
    Column(const MemoryPanel& panel, FieldSide side, LabelAlign align) : align_(align) {
        for (const FieldInfo& field : kFields) {
            if (field.side != side) continue;
            fields_.push_back(&field);
            Shown& shown = texts_.emplace_back();
            shown.width = AppendShownLatin1(shown.text, panel.Text(field.id));
            labelWidth_ = std::max(labelWidth_, field.label.size());
            textWidth_ = std::max(textWidth_, shown.width);
            unitWidth_ = std::max(unitWidth_, field.unit.size());
        }
    }

    std::size_t Rows() const { return fields_.size(); }
    // The ones are the blanks around the text: widths 3, 11 and 2 make 18. AppendRow adds exactly
    // this many characters.
    std::size_t Width() const { return labelWidth_ + 1 + textWidth_ + 1 + unitWidth_; }

    void AppendRow(std::string& out, std::size_t row) const {
        if (row >= fields_.size()) {
            out.append(Width(), ' ');
            return;
        }
        const FieldInfo& field = *fields_[row];
        const std::size_t labelPad = labelWidth_ - field.label.size();
        if (align_ == LabelAlign::Right) out.append(labelPad, ' ');
        out += field.label;
        if (align_ == LabelAlign::Left) out.append(labelPad, ' ');
        out += ' ';
        const Shown& shown = texts_[row];
        out += shown.text;
        out.append(textWidth_ - shown.width + 1, ' ');
        out += field.unit;
        out.append(unitWidth_ - field.unit.size(), ' ');
    }

  private:
    // A field's text as shown (UTF-8, escaped) and its width.
    struct Shown {
        std::string text;
        std::size_t width = 0;
    };

    LabelAlign align_;
    std::vector<const FieldInfo*> fields_;
    std::vector<Shown> texts_;
    std::size_t labelWidth_ = 0;
    std::size_t textWidth_ = kMinTextWidth;
    std::size_t unitWidth_ = 0;
};

void EndRow(std::string& out) {
    // Drops the padding at the row's end. The search stops at the previous row's newline, so
    // earlier rows stay whole; if nothing but blanks is found, npos + 1 wraps to 0 and all is
    // erased.
    out.erase(out.find_last_not_of(' ') + 1);
    out += '\n';
}

}  // namespace

std::string FormatPanelForPeople(const MemoryPanel& panel) {
    const Column input(panel, FieldSide::Input, LabelAlign::Left);
    const Column output(panel, FieldSide::Output, LabelAlign::Left);
    // The window right-aligns the gain labels against their fields.
    const Column gains(panel, FieldSide::Stage, LabelAlign::Right);

    std::string out;
    for (std::size_t row = 0; row < std::max(input.Rows(), output.Rows()); ++row) {
        input.AppendRow(out, row);
        out += kSideGap;
        output.AppendRow(out, row);
        EndRow(out);
    }
    out += '\n';
    const std::size_t sidesWidth = input.Width() + kSideGap.size() + output.Width();
    // The sizes are unsigned, so the comparison guards the subtraction: 50 over 30 indents by 10,
    // while wider gains start at the left edge.
    const std::size_t indent = sidesWidth > gains.Width() ? (sidesWidth - gains.Width()) / 2 : 0;
    for (std::size_t row = 0; row < gains.Rows(); ++row) {
        out.append(indent, ' ');
        gains.AppendRow(out, row);
        EndRow(out);
    }
    return out;
}

}  // namespace ampliq::cli
