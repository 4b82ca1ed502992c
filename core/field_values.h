// The eight fields of the calculator: identities and kinds, the FieldPanel
// through which their texts are read and written, and reading a field's text
// as a value with its kind's suffix letters. The number scan is in scan.h,
// the display formats in format.h. Standard library only, locale-free, no
// state.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace ampliq {

// The value of a FieldId is the number of the edit control that shows it.
enum class FieldId : int {
    Rin = 1005,
    Pin = 1006,
    Vin = 1007,
    Rout = 1008,
    Pout = 1009,
    Vout = 1010,
    PowerGain = 1011,
    VoltageGain = 1012,
};

enum class FieldKind { Resistance, Level, Voltage, Gain };

enum class FieldSide { Input, Output, Stage };

struct FieldInfo {
    FieldId id;
    std::string_view name;  // "Rin", "PowerGain": the name callers use
    FieldKind kind;
    FieldSide side;
    std::string_view label;  // "Rin =": the text left of the field in the window
    std::string_view unit;   // "ohms": the text right of it
};

// The one table of fields, in FieldId order. The window's template, the CLI
// and the core all take names, labels, units and kinds from here.
inline constexpr std::array<FieldInfo, 8> kFields{{
    {FieldId::Rin, "Rin", FieldKind::Resistance, FieldSide::Input, "Rin =", "ohms"},
    {FieldId::Pin, "Pin", FieldKind::Level, FieldSide::Input, "Pin =", "dBm"},
    {FieldId::Vin, "Vin", FieldKind::Voltage, FieldSide::Input, "Vin =", "p-p"},
    {FieldId::Rout, "Rout", FieldKind::Resistance, FieldSide::Output, "Rout =", "ohms"},
    {FieldId::Pout, "Pout", FieldKind::Level, FieldSide::Output, "Pout =", "dBm"},
    {FieldId::Vout, "Vout", FieldKind::Voltage, FieldSide::Output, "Vout =", "p-p"},
    {FieldId::PowerGain, "PowerGain", FieldKind::Gain, FieldSide::Stage, "Power Gain =", "dB"},
    {FieldId::VoltageGain, "VoltageGain", FieldKind::Gain, FieldSide::Stage,
     "Voltage Gain =", "dB"},
}};

// Position of a field in kFields (0..7).
constexpr std::size_t FieldIndex(FieldId field) {
    return static_cast<std::size_t>(static_cast<int>(field) - static_cast<int>(FieldId::Rin));
}

constexpr const FieldInfo& Field(FieldId field) {
    return kFields[FieldIndex(field)];
}

constexpr FieldKind KindOf(FieldId field) {
    return Field(field).kind;
}

// A read sees at most FieldTextCapacity - 1 = 19 characters of a field.
inline constexpr std::size_t FieldTextCapacity = 20;

// Where the field texts live: the window's edit controls, or eight strings.
// Texts are single-byte and NUL-terminated; a NUL ends a text.
class FieldPanel {
  public:
    virtual ~FieldPanel() = default;

    // Copies the first capacity - 1 characters of the field's text (or all of
    // it if shorter) into buffer and terminates it. capacity must be >= 1.
    virtual void GetFieldText(FieldId field, char* buffer, std::size_t capacity) = 0;

    // Replaces the field's whole text; "" empties the field.
    virtual void SetFieldText(FieldId field, const char* text) = 0;

    // Writes a result the core worked out: `text` is `value` in the field's
    // display format. A panel that shows texts only (the window) keeps the
    // text; one that also reports the unrounded value keeps both.
    virtual void SetFieldResult(FieldId field, double value, const char* text) {
        static_cast<void>(value);
        SetFieldText(field, text);
    }
};

// The field's value by the rules of its kind: the first 19 characters,
// upper-cased, the leading number (0.0 if there is none), then the kind's
// suffix letters found anywhere in those 19 characters (K x1000 for a
// resistance; M x0.001, U x1e-6, N x1e-9 for a voltage). Never fails:
// 1E400 reads as +inf, 1E-400 as 0. The field's own text is not changed.
double ReadFieldValue(FieldPanel& panel, FieldId field);

// The suffix letters ReadFieldValue applies for a kind, upper case: "K" for
// a resistance, "MUN" for a voltage, none for a level or a gain.
std::string_view SuffixLetters(FieldKind kind);

// True for +0.0 and -0.0 only; subnormals, infinities and NaN are nonzero.
bool IsZeroValue(double value);

// a-z become A-Z; every other byte, 128-255 included, stays. No locale.
void UppercaseInPlace(char* text);

}  // namespace ampliq
