#include "cli/long_tokens.h"

#include "text/utf8.h"

namespace ampliq::cli {

namespace {

bool IsNumberCharacter(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// The value of the \uXXXX escape at `at`, or -1 when it is not one.
long EscapedUnit(std::string_view line, std::size_t at) {
    if (line.substr(at, 2) != "\\u" || line.size() < at + 6) return -1;
    long unit = 0;
    for (const char c : line.substr(at + 2, 4)) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) return -1;
        unit = unit * 16 + digit;
    }
    return unit;
}

// The bytes the well-formed character or escape at `at` takes inside a
// string, or 0 where the parser finds a fault.
std::size_t GoodLength(std::string_view line, std::size_t at) {
    const auto byte = static_cast<unsigned char>(line[at]);
    if (byte < 0x20) return 0;
    if (byte >= 0x80) {
        const text::Utf8Char c = text::DecodeUtf8Char(line.substr(at));
        return c.value == text::kIllFormedUtf8 ? 0 : c.length;
    }
    if (byte != '\\') return 1;
    if (at + 1 < line.size() &&
        std::string_view("\"\\/bfnrt").find(line[at + 1]) != std::string_view::npos) {
        return 2;
    }
    const long unit = EscapedUnit(line, at);
    if (unit < 0 || (unit >= 0xDC00 && unit <= 0xDFFF)) return 0;
    if (unit < 0xD800 || unit > 0xDBFF) return 6;
    const long low = EscapedUnit(line, at + 6);
    return low >= 0xDC00 && low <= 0xDFFF ? 12 : 0;
}

}  // namespace

std::optional<ShortenedLine> ShortenLongTokens(std::string_view line) {
    // The usual line is short: no token in it can be long.
    if (line.size() <= kLongToken) return std::nullopt;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            std::size_t end = i + 1;
            std::size_t length = 0;
            while (end < line.size() && line[end] != '"' && (length = GoodLength(line, end)) != 0) {
                end += length;
            }
            const bool fault = end >= line.size() || line[end] != '"';
            if (fault && end - (i + 1) > kLongToken) {
                ShortenedLine shortened;
                shortened.at = i + 1;
                shortened.removed = end - (i + 1);
                shortened.text.reserve(line.size() - shortened.removed);
                shortened.text.append(line.substr(0, i + 1)).append(line.substr(end));
                return shortened;
            }
            // A fault in a short string: the parser stops there, cheaply.
            if (fault) return std::nullopt;
            i = end;
        } else if ((c >= '0' && c <= '9') || c == '-') {
            std::size_t end = i;
            while (end < line.size() && IsNumberCharacter(line[end])) ++end;
            if (end - i > kLongToken) {
                ShortenedLine shortened;
                shortened.text.reserve(i + 1);
                shortened.text.append(line.substr(0, i)).append("0");
                return shortened;
            }
            i = end - 1;
        }
    }
    return std::nullopt;
}

}  // namespace ampliq::cli
