// Number to text in the two display formats. Both round twice, half away
// from zero: first to 17 significant digits of the exact binary value, then
// to the digits shown. printf rounds once, half to even, and follows the
// locale, so it cannot be used here.
#include "core/format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "core/float_chars.h"

namespace ampliq {

namespace {

constexpr int kSignificant = 17;

// A positive finite value as 17 significant digits d0.d1...d16 x 10^exponent.
struct Digits17 {
    std::array<char, kSignificant> digits;
    int exponent;
};

// Parses the output of ToCharsScientific: "d.ddd...e+XX".
int ParseScientific(const char* text, const char* end, char* digits, int count) {
    digits[0] = text[0];
    std::copy_n(text + 2, count - 1, digits + 1);
    const char* e = end - 1;
    while (*e != 'e') --e;
    int exponent = 0;
    for (const char* p = e + 2; p < end; ++p) exponent = exponent * 10 + (*p - '0');
    return e[1] == '-' ? -exponent : exponent;
}

// Adds one unit in the last place of digits[0..count); returns true on a
// carry out of the first digit (the digits are then all '0').
bool Increment(char* digits, int count) {
    for (int i = count - 1; i >= 0; --i) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    return true;
}

Digits17 RoundTo17(double magnitude) {
    // 18 correctly rounded digits decide the 17th unless the 18th is a 5,
    // which may stand for a value just below the midpoint. Only then are the
    // exact digits needed (a double has at most 767 significant digits).
    std::array<char, 40> text;
    auto [end, ec] =
        ToCharsScientific(text.data(), text.data() + text.size(), magnitude, kSignificant);
    std::array<char, kSignificant + 1> digits18;
    int exponent = ParseScientific(text.data(), end, digits18.data(), kSignificant + 1);
    bool roundUp = digits18[kSignificant] >= '5';
    if (digits18[kSignificant] == '5') {
        std::array<char, 800> exact;
        auto [exactEnd, exactEc] =
            ToCharsScientific(exact.data(), exact.data() + exact.size(), magnitude, 780);
        exponent = ParseScientific(exact.data(), exactEnd, digits18.data(), kSignificant + 1);
        roundUp = digits18[kSignificant] >= '5';
    }
    Digits17 result{};
    std::copy_n(digits18.begin(), kSignificant, result.digits.begin());
    result.exponent = exponent;
    if (roundUp && Increment(result.digits.data(), kSignificant)) {
        result.digits[0] = '1';
        ++result.exponent;
    }
    return result;
}

std::string FormatScientific(bool negative, const Digits17& d17) {
    std::array<char, 5> shown;
    std::copy_n(d17.digits.begin(), shown.size(), shown.begin());
    int exponent = d17.exponent;
    if (d17.digits[shown.size()] >= '5' && Increment(shown.data(), shown.size())) {
        shown[0] = '1';
        ++exponent;
    }
    char text[12];
    char* out = text;
    if (negative) *out++ = '-';
    *out++ = shown[0];
    *out++ = '.';
    out = std::copy(shown.begin() + 1, shown.end(), out);
    *out++ = 'E';
    *out++ = exponent < 0 ? '-' : '+';
    const int magnitude = exponent < 0 ? -exponent : exponent;
    *out++ = static_cast<char>('0' + magnitude / 100);
    *out++ = static_cast<char>('0' + magnitude / 10 % 10);
    *out++ = static_cast<char>('0' + magnitude % 10);
    return std::string(text, out);
}

std::string FormatFixed(bool negative, const Digits17& d17) {
    // tenths: the digits of the value in tenths, truncated; next: the digit
    // after them, which decides the rounding. Positions past the 17th
    // significant digit are 0.
    const int tenthsIndex = d17.exponent + 1;  // index of the 10^-1 digit
    std::string tenths;
    char next = '0';
    if (tenthsIndex < 0) {
        tenths = "0";
        if (tenthsIndex == -1) next = d17.digits[0];
    } else if (tenthsIndex < kSignificant) {
        tenths.assign(d17.digits.begin(), d17.digits.begin() + tenthsIndex + 1);
        if (tenthsIndex + 1 < kSignificant) next = d17.digits[tenthsIndex + 1];
    } else {
        tenths.reserve(tenthsIndex + 1);
        tenths.assign(d17.digits.begin(), d17.digits.end());
        tenths.append(tenthsIndex + 1 - kSignificant, '0');
    }
    if (next >= '5' && Increment(tenths.data(), static_cast<int>(tenths.size()))) {
        tenths.insert(tenths.begin(), '1');
    }
    std::string text;
    text.reserve(tenths.size() + 3);
    if (negative) text.push_back('-');
    if (tenths.size() == 1) {
        text.push_back('0');
    } else {
        text.append(tenths, 0, tenths.size() - 1);
    }
    text.push_back('.');
    text.push_back(tenths.back());
    return text;
}

}  // namespace

std::string FormatFieldValue(double value, FieldKind kind) {
    const bool scientific = kind == FieldKind::Resistance || kind == FieldKind::Voltage;
    if (std::isnan(value)) return scientific ? "-1.#INDE+000" : "-1.$";
    if (std::isinf(value)) {
        if (scientific) return value < 0 ? "-1.#INFE+000" : "1.#INFE+000";
        return value < 0 ? "-1.$" : "1.$";
    }
    if (IsZeroValue(value)) return scientific ? "0.0000E+000" : "0.0";  // -0.0 too: no sign
    const Digits17 d17 = RoundTo17(std::fabs(value));
    return scientific ? FormatScientific(value < 0, d17) : FormatFixed(value < 0, d17);
}

}  // namespace ampliq
