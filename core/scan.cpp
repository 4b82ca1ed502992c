// The "%lE" scan of a field text. The syntax is checked here; the digits it
// accepts are handed in canonical form to FromCharsScientific, which rounds
// exactly and knows no locale.
#include "core/scan.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

#include "core/float_chars.h"

namespace ampliq {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Far beyond any exponent a double can reach, however many digits precede it.
constexpr long kExponentLimit = 1'000'000;

}  // namespace

bool ScanNumber(std::string_view text, double& value) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && IsSpace(text[i])) ++i;

    bool negative = false;
    if (i < n && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }

    const std::size_t intBegin = i;
    while (i < n && IsDigit(text[i])) ++i;
    const std::string_view intDigits = text.substr(intBegin, i - intBegin);

    std::string_view fracDigits;
    if (i < n && text[i] == '.') {
        const std::size_t fracBegin = ++i;
        while (i < n && IsDigit(text[i])) ++i;
        fracDigits = text.substr(fracBegin, i - fracBegin);
    }
    if (intDigits.empty() && fracDigits.empty()) return false;

    long exponent = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        std::size_t j = i + 1;
        bool expNegative = false;
        if (j < n && (text[j] == '-' || text[j] == '+')) {
            expNegative = text[j] == '-';
            ++j;
        }
        // "1E" and "1E-" keep the number before the E.
        while (j < n && IsDigit(text[j])) {
            if (exponent < kExponentLimit) exponent = exponent * 10 + (text[j] - '0');
            ++j;
        }
        if (expNegative) exponent = -exponent;
    }

    // Field texts are short, so the canonical form nearly always fits on the
    // stack; only a long text handed to ScanNumber directly needs the heap.
    const std::size_t length = intDigits.size() + fracDigits.size() + 16;
    char local[64];
    std::string heap;
    char* canonical = local;
    if (length > sizeof local) {
        heap.resize(length);
        canonical = heap.data();
    }
    char* out = canonical;
    // GCC 14 warns of a write before `local` (offset [-16, -1]), as though the
    // digit counts could wrap `length` around; a string_view's size cannot,
    // and beside the digits at most 11 characters ("0", ".", "e", a sign and
    // seven exponent digits) go into the 16 that `length` adds.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#endif
    if (intDigits.empty()) *out++ = '0';
    out = std::copy(intDigits.begin(), intDigits.end(), out);
    *out++ = '.';
    out = std::copy(fracDigits.begin(), fracDigits.end(), out);
    *out++ = 'e';
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    out = std::to_chars(out, canonical + length, exponent).ptr;

    double magnitude = 0;
    const auto [end, error] = FromCharsScientific(canonical, out, magnitude);
    if (error == std::errc::result_out_of_range) {
        // Overflow or underflow: decide by where the first nonzero digit sits.
        long firstDigitPower = 0;
        const std::size_t lead = intDigits.find_first_not_of('0');
        if (lead != std::string_view::npos) {
            firstDigitPower = static_cast<long>(intDigits.size() - lead) - 1;
        } else {
            const std::size_t fracLead = fracDigits.find_first_not_of('0');
            firstDigitPower = -static_cast<long>(fracLead) - 1;
        }
        magnitude = firstDigitPower + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    value = negative ? -magnitude : magnitude;
    return true;
}

}  // namespace ampliq
