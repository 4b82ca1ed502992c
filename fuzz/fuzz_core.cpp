// Arbitrary bytes as field texts and button presses: nothing may crash, read
// or write outside a buffer, and every text written must follow the formats.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/field_values.h"
#include "core/format.h"
#include "core/memory_panel.h"
#include "core/panel_actions.h"
#include "core/scan.h"

namespace {

using namespace ampliq;

void Check(bool condition) {
    if (!condition) std::abort();
}

// A written field text is one of the non-finite forms or reads back as a
// number, scientific ones in exactly the d.ddddE+ddd shape.
void CheckWrittenText(const std::string& text, FieldKind kind) {
    if (text.empty()) return;
    const bool scientific = kind == FieldKind::Resistance || kind == FieldKind::Voltage;
    if (scientific) {
        if (text == "1.#INFE+000" || text == "-1.#INFE+000" || text == "-1.#INDE+000") return;
        const std::size_t body = text[0] == '-' ? 1 : 0;
        Check(text.size() == body + 11);
        Check(text[body + 1] == '.' && text[body + 6] == 'E');
    } else {
        if (text == "1.$" || text == "-1.$") return;
        Check(text.size() >= 3 && text[text.size() - 2] == '.');
    }
    double value = 0;
    Check(ScanNumber(text, value));
}

void CheckFormat(double value) {
    for (const FieldKind kind :
         {FieldKind::Resistance, FieldKind::Level, FieldKind::Voltage, FieldKind::Gain}) {
        const std::string text = FormatFieldValue(value, kind);
        Check(!text.empty() && text.size() <= 312);
        CheckWrittenText(text, kind);
        if (!std::isfinite(value) || kind == FieldKind::Level || kind == FieldKind::Gain) continue;
        double shown = 0;
        Check(ScanNumber(text, shown));
        // 1.7977E+308, shown for the largest doubles, reads back as infinity.
        if (std::isinf(shown))
            Check(std::fabs(value) > 1.79765e308);
        else
            Check(std::fabs(shown - value) <= std::fabs(value) * 5.0001e-5);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    double scanned = 0;
    ScanNumber(bytes, scanned);
    for (std::size_t i = 0; i + 8 <= size && i < 64; i += 8) {
        double value;
        std::memcpy(&value, data + i, sizeof value);
        CheckFormat(value);
    }

    // Eight texts separated by NULs, then one action per remaining byte.
    MemoryPanel panel;
    std::size_t pos = 0;
    for (const FieldInfo& field : kFields) {
        const std::size_t end = std::min(bytes.find('\0', pos), bytes.size());
        panel.Type(field.id, bytes.substr(pos, end - pos));
        pos = std::min(end + 1, bytes.size());
    }
    constexpr void (*kActions[])(FieldPanel&) = {OnGoPin,  OnGoPout,     OnGoVin,
                                                 OnGoVout, RefreshGains, OnClear};
    bool acted = false;
    for (std::size_t i = pos; i < size && i < pos + 16; ++i, acted = true) {
        kActions[data[i] % std::size(kActions)](panel);
        for (const FieldInfo& field : kFields) {
            ReadFieldValue(panel, field.id);
        }
    }
    // Once any action has run, the gain fields hold only what it wrote.
    for (const FieldId gain : {FieldId::PowerGain, FieldId::VoltageGain}) {
        if (acted) CheckWrittenText(panel.Text(gain), FieldKind::Gain);
    }
    return 0;
}
