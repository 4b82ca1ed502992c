#include "core/float_chars.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace ampliq {

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

std::to_chars_result ToCharsScientific(char* first, char* last, double value, int precision) {
    return std::to_chars(first, last, value, std::chars_format::scientific, precision);
}

std::to_chars_result ToCharsShortest(char* first, char* last, double value) {
    return std::to_chars(first, last, value);
}

std::from_chars_result FromCharsScientific(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value, std::chars_format::scientific);
}

#else

std::to_chars_result ToCharsScientific(char* first, char* last, double value, int precision) {
    return c_library::ToCharsScientific(first, last, value, precision);
}

std::to_chars_result ToCharsShortest(char* first, char* last, double value) {
    return c_library::ToCharsShortest(first, last, value);
}

std::from_chars_result FromCharsScientific(const char* first, const char* last, double& value) {
    return c_library::FromCharsScientific(first, last, value);
}

#endif

namespace c_library {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Far beyond any exponent a double can reach, however many digits precede it.
constexpr long long kExponentLimit = 100'000'000;

// The most significant digits a double ever needs to read back.
constexpr int kMaxShortestDigits = 17;

std::to_chars_result Copy(char* first, char* last, std::string_view text) {
    if (static_cast<std::size_t>(last - first) < text.size()) {
        return {last, std::errc::value_too_large};
    }
    return {std::copy(text.begin(), text.end(), first), std::errc{}};
}

// printf's "%.*e" with the locale's decimal point made '.'.
std::string PrintScientific(double value, int precision) {
    std::string text(static_cast<std::size_t>(std::max(precision, 0)) + 32, '\0');
    const int length = std::snprintf(text.data(), text.size(), "%.*e", precision, value);
    text.resize(static_cast<std::size_t>(std::max(length, 0)));
    const std::size_t lead = text.find_first_of("0123456789");
    if (lead != std::string::npos) {
        const std::size_t next = text.find_first_of("0123456789e", lead + 1);
        if (next != std::string::npos && next > lead + 1) {
            text[lead + 1] = '.';
            if (next > lead + 2) {
                // A point of several bytes.
                std::copy(text.begin() + static_cast<std::ptrdiff_t>(next), text.end(),
                          text.begin() + static_cast<std::ptrdiff_t>(lead) + 2);
                text.resize(text.size() - (next - lead - 2));
            }
        }
    }
    return text;
}

// A positive value as significant digits d0.d1d2... times 10^exponent.
struct Decimal {
    char digits[kMaxShortestDigits];
    int count;
    int exponent;
};

// Parses the positive "d.ddde+XX" of PrintScientific.
Decimal ParsePrinted(std::string_view text) {
    Decimal decimal{};
    std::size_t i = 0;
    for (; text[i] != 'e'; ++i) {
        if (IsDigit(text[i])) decimal.digits[decimal.count++] = text[i];
    }
    decimal.exponent = std::atoi(text.data() + i + 1);
    return decimal;
}

double ReadBack(const Decimal& decimal) {
    char text[kMaxShortestDigits + 16];
    const int length = std::snprintf(text, sizeof text, "%.*se%d", decimal.count, decimal.digits,
                                     decimal.exponent - (decimal.count - 1));
    double value = 0;
    if (FromCharsScientific(text, text + length, value).ec == std::errc::result_out_of_range) {
        return decimal.exponent > 0 ? HUGE_VAL : 0.0;
    }
    return value;
}

// The next decimal of as many digits above or below.
Decimal Step(Decimal decimal, bool up) {
    char* const digits = decimal.digits;
    const int count = decimal.count;
    if (up) {
        int i = count - 1;
        for (; i >= 0 && digits[i] == '9'; --i) digits[i] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            digits[0] = '1';
            ++decimal.exponent;
        }
    } else {
        int i = count - 1;
        for (; digits[i] == '0'; --i) digits[i] = '9';
        --digits[i];
        if (digits[0] == '0') {
            // 1000 -> 0999 -> 9999 x 10^(exponent - 1)
            std::fill(digits, digits + count, '9');
            --decimal.exponent;
        }
    }
    return decimal;
}

// The decimal of `count` digits nearest to magnitude that reads back as it,
// if one does.
std::optional<Decimal> ReadingBack(double magnitude, int count) {
    const Decimal nearest = ParsePrinted(PrintScientific(magnitude, count - 1));
    const double back = ReadBack(nearest);
    if (back == magnitude) return nearest;
    // Next to a power of two the interval that reads back is narrower below
    // than above, so the nearest may miss while the neighbour on the other
    // side hits.
    const Decimal other = Step(nearest, back < magnitude);
    if (ReadBack(other) == magnitude) return other;
    return std::nullopt;
}

// The fewest digits that read back as magnitude; of those, the nearest.
// Where some count of digits reads back, every greater count does too (the
// nearest on the same side is no farther), so the fewest are bisected.
Decimal Shortest(double magnitude) {
    int fewest = 1;
    int most = kMaxShortestDigits;
    std::optional<Decimal> found = ReadingBack(magnitude, most);
    while (fewest < most) {
        const int middle = (fewest + most) / 2;
        if (std::optional<Decimal> decimal = ReadingBack(magnitude, middle)) {
            found = decimal;
            most = middle;
        } else {
            fewest = middle + 1;
        }
    }
    return *found;
}

}  // namespace

std::to_chars_result ToCharsScientific(char* first, char* last, double value, int precision) {
    return Copy(first, last, PrintScientific(value, precision));
}

std::to_chars_result ToCharsShortest(char* first, char* last, double value) {
    const bool negative = std::signbit(value);
    std::string text = negative ? "-" : "";
    const double magnitude = std::fabs(value);
    if (std::isnan(value)) return Copy(first, last, text + "nan");
    if (std::isinf(value)) return Copy(first, last, text + "inf");
    if (magnitude == 0) return Copy(first, last, text + "0");

    Decimal decimal = Shortest(magnitude);
    while (decimal.count > 1 && decimal.digits[decimal.count - 1] == '0') --decimal.count;
    const std::string_view digits(decimal.digits, static_cast<std::size_t>(decimal.count));
    const int count = decimal.count;
    const int exponent = decimal.exponent;

    const int scientificLength =
        count + (count > 1 ? 1 : 0) + 2 + (std::abs(exponent) >= 100 ? 3 : 2);
    int fixedLength = 0;
    if (exponent < 0) {
        fixedLength = 2 + (-exponent - 1) + count;
    } else {
        fixedLength = count > exponent + 1 ? count + 1 : exponent + 1;
    }

    if (fixedLength > scientificLength) {
        text += digits[0];
        if (count > 1) {
            text += '.';
            text += digits.substr(1);
        }
        char exponentText[16];
        std::snprintf(exponentText, sizeof exponentText, "e%c%02d", exponent < 0 ? '-' : '+',
                      std::abs(exponent));
        text += exponentText;
    } else if (exponent < 0) {
        text += "0.";
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += digits;
    } else if (count > exponent + 1) {
        text += digits.substr(0, static_cast<std::size_t>(exponent) + 1);
        text += '.';
        text += digits.substr(static_cast<std::size_t>(exponent) + 1);
    } else {
        // An integer: its exact digits, which are the closest to it. Below
        // 2^53 they are the shortest digits and zeros; above, any digits
        // past the 17th read back too.
        char integer[32];
        const int length = std::snprintf(integer, sizeof integer, "%.0f", magnitude);
        text.append(integer, static_cast<std::size_t>(length));
    }
    return Copy(first, last, text);
}

std::from_chars_result FromCharsScientific(const char* first, const char* last, double& value) {
    const char* p = first;
    const bool negative = p != last && *p == '-';
    if (negative) ++p;
    const char* const intBegin = p;
    while (p != last && IsDigit(*p)) ++p;
    const std::string_view intDigits(intBegin, static_cast<std::size_t>(p - intBegin));
    std::string_view fracDigits;
    if (p != last && *p == '.') {
        const char* const fracBegin = ++p;
        while (p != last && IsDigit(*p)) ++p;
        fracDigits = std::string_view(fracBegin, static_cast<std::size_t>(p - fracBegin));
    }
    if (intDigits.empty() && fracDigits.empty()) return {first, std::errc::invalid_argument};
    if (p == last || (*p != 'e' && *p != 'E')) return {first, std::errc::invalid_argument};
    ++p;
    const bool exponentNegative = p != last && *p == '-';
    if (p != last && (*p == '-' || *p == '+')) ++p;
    if (p == last || !IsDigit(*p)) return {first, std::errc::invalid_argument};
    long long exponent = 0;
    for (; p != last && IsDigit(*p); ++p) {
        if (exponent < kExponentLimit) exponent = exponent * 10 + (*p - '0');
    }
    if (exponentNegative) exponent = -exponent;

    // No decimal point for strtod, whose point is the locale's.
    std::string text;
    text.reserve(intDigits.size() + fracDigits.size() + 24);
    text += intDigits;
    text += fracDigits;
    text += 'e';
    text += std::to_string(exponent - static_cast<long long>(fracDigits.size()));
    const double magnitude = std::strtod(text.c_str(), nullptr);

    const bool nonzeroDigits = text.find_first_of("123456789") < text.find('e');
    if (std::isinf(magnitude) || (magnitude == 0 && nonzeroDigits)) {
        return {p, std::errc::result_out_of_range};
    }
    value = negative ? -magnitude : magnitude;
    return {p, std::errc{}};
}

}  // namespace c_library

}  // namespace ampliq
