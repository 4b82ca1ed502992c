/*
 * Reads a field's text as a double by the rules of its kind. ReadFieldValue works on a local copy:
 * it upper-cases it, scans the leading number and multiplies by the factors of the suffixes found.
 * SuffixLetters takes its letters from the same suffix tables, so a letter added to one of them
 * reaches both.
 */
#include "core/field_values.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "core/scan.h"

namespace ampliq {

namespace {

struct Suffix {
    char letter;
    double factor;
};

// Applied in this order, each product rounded to a double, every letter that
// occurs anywhere in the text counting once: "1MU" reads as 1e-9 volts.
constexpr Suffix kResistanceSuffixes[] = {{'K', 1000.0}};
constexpr Suffix kVoltageSuffixes[] = {{'M', 0.001}, {'U', 1e-6}, {'N', 1e-9}};

template <std::size_t N>
constexpr std::array<char, N> LettersOf(const Suffix (&suffixes)[N]) {
    std::array<char, N> letters{};
    for (std::size_t i = 0; i < N; ++i) letters[i] = suffixes[i].letter;
    return letters;
}
// These arrays need static storage because SuffixLetters returns views into them; they hold no
// closing NUL, so the views carry the length.
constexpr auto kResistanceLetters = LettersOf(kResistanceSuffixes);
constexpr auto kVoltageLetters = LettersOf(kVoltageSuffixes);

template <std::size_t N>
double ApplySuffixes(double value, std::string_view text, const Suffix (&suffixes)[N]) {
    for (const Suffix& suffix : suffixes) {
        // The search covers the whole text, not just what follows the number: "1Vrms" arrives as
        // "1VRMS", its M is found, and 1 becomes 0.001.
        if (text.find(suffix.letter) != std::string_view::npos) value *= suffix.factor;
    }
    return value;
}

}  // namespace

double ReadFieldValue(FieldPanel& panel, FieldId field) {
    char scratch[FieldTextCapacity] = {};
    panel.GetFieldText(field, scratch, FieldTextCapacity);
    scratch[FieldTextCapacity - 1] = '\0';  // whatever the panel did
    // Has to come before the suffix search, which knows upper-case letters only.
    UppercaseInPlace(scratch);
    const std::string_view text(scratch);

    double value = 0.0;
    ScanNumber(text, value);
    switch (KindOf(field)) {
        case FieldKind::Resistance:
            return ApplySuffixes(value, text, kResistanceSuffixes);
        case FieldKind::Voltage:
            return ApplySuffixes(value, text, kVoltageSuffixes);
        case FieldKind::Level:
        case FieldKind::Gain:
            break;
    }
    return value;
}

std::string_view SuffixLetters(FieldKind kind) {
    switch (kind) {
        case FieldKind::Resistance:
            return {kResistanceLetters.data(), kResistanceLetters.size()};
        case FieldKind::Voltage:
            return {kVoltageLetters.data(), kVoltageLetters.size()};
        case FieldKind::Level:
        case FieldKind::Gain:
            break;
    }
    return {};
}

bool IsZeroValue(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    // Masking off bit 63, the sign, leaves 0 for both zeros, since -0.0 is that bit alone; the
    // smallest subnormal keeps bit 0 and counts as nonzero.
    return (bits & ~(std::uint64_t{1} << 63)) == 0;
}

void UppercaseInPlace(char* text) {
    for (; *text != '\0'; ++text) {
        if (*text >= 'a' && *text <= 'z') *text = static_cast<char>(*text - 'a' + 'A');
    }
}

}  // namespace ampliq
