#include "cli/json_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <iterator>

#include "core/float_chars.h"
#include "text/utf16.h"
#include "text/utf8.h"

namespace ampliq::cli {

namespace {

constexpr char kHex[] = "0123456789abcdef";

// What a byte becomes inside a JSON string when it is a character of its
// own: itself, a two-character escape, a \u00XX escape, or (from 0xA0 up) a
// two-byte UTF-8 sequence.
enum class ByteClass : unsigned char { Plain, ShortEscape, UnicodeEscape, HighLatin1 };

constexpr std::array<ByteClass, 256> kByteClass = [] {
    std::array<ByteClass, 256> table{};
    for (int b = 0; b < 256; ++b) {
        if (b < 0x20 || (b >= 0x7f && b < 0xa0)) {
            table[b] = ByteClass::UnicodeEscape;
        } else if (b >= 0xa0) {
            table[b] = ByteClass::HighLatin1;
        } else {
            table[b] = ByteClass::Plain;
        }
    }
    for (const unsigned char b : {'"', '\\', '\b', '\f', '\n', '\r', '\t'}) {
        table[b] = ByteClass::ShortEscape;
    }
    return table;
}();

void AppendShortEscape(std::string& out, unsigned char byte) {
    out += '\\';
    switch (byte) {
        case '\b':
            out += 'b';
            break;
        case '\f':
            out += 'f';
            break;
        case '\n':
            out += 'n';
            break;
        case '\r':
            out += 'r';
            break;
        case '\t':
            out += 't';
            break;
        default:
            out += static_cast<char>(byte);
            break;  // '"' and '\'
    }
}

void AppendUnicodeEscape(std::string& out, char32_t character) {
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(character >> shift) & 0xf];
}

// Appends the escape or the character for a byte below 0x80 or a character
// up to U+00FF; false when it is a high Latin-1 character to be encoded.
bool AppendAsciiOrEscape(std::string& out, unsigned char byte) {
    switch (kByteClass[byte]) {
        case ByteClass::Plain:
            out += static_cast<char>(byte);
            return true;
        case ByteClass::ShortEscape:
            AppendShortEscape(out, byte);
            return true;
        case ByteClass::UnicodeEscape:
            AppendUnicodeEscape(out, byte);
            return true;
        case ByteClass::HighLatin1:
            break;
    }
    return false;
}

// The length of AppendJsonLatin1's output for `bytes`, quotes left out.
std::size_t JsonLatin1Size(std::string_view bytes) {
    static constexpr std::array<std::size_t, 4> kSize{1, 2, 6, 2};  // by ByteClass
    std::size_t size = 0;
    for (const char c : bytes) {
        size += kSize[static_cast<std::size_t>(kByteClass[static_cast<unsigned char>(c)])];
    }
    return size;
}

}  // namespace

void AppendJsonLatin1(std::string& out, std::string_view bytes) {
    out += '"';
    // Runs of plain bytes go in whole: most texts are nothing else.
    std::size_t plainFrom = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (kByteClass[byte] == ByteClass::Plain) continue;
        out.append(bytes.substr(plainFrom, i - plainFrom));
        plainFrom = i + 1;
        if (AppendAsciiOrEscape(out, byte)) continue;
        out += static_cast<char>(0xc0 | (byte >> 6));
        out += static_cast<char>(0x80 | (byte & 0x3f));
    }
    out.append(bytes.substr(plainFrom));
    out += '"';
}

std::size_t AppendShownLatin1(std::string& out, std::string_view bytes) {
    const std::size_t start = out.size();
    std::size_t highCharacters = 0;  // each two bytes in UTF-8
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += c;
        } else if (!AppendAsciiOrEscape(out, byte)) {
            text::AppendUtf8(out, byte);
            ++highCharacters;
        }
    }
    return out.size() - start - highCharacters;
}

void AppendJsonUtf8(std::string& out, std::string_view utf8) {
    out += '"';
    while (!utf8.empty()) {
        const text::Utf8Char c = text::DecodeUtf8Char(utf8);
        if (c.value == text::kIllFormedUtf8) {
            // One for each byte, so that a reader can count what was lost.
            for (std::size_t i = 0; i < c.length; ++i) AppendUnicodeEscape(out, 0xfffd);
        } else if (c.value < 0x80) {
            AppendAsciiOrEscape(out, static_cast<unsigned char>(c.value));
        } else if (c.value < 0xa0) {
            AppendUnicodeEscape(out, c.value);
        } else {
            out.append(utf8.substr(0, c.length));
        }
        utf8.remove_prefix(c.length);
    }
    out += '"';
}

bool BytesFromJsonText(std::string_view utf8, std::string& bytes, char32_t& rejected) {
    bytes.clear();
    // One byte a character: room for all at once, as a text may be long.
    bytes.reserve(static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xc0) != 0x80;
    })));
    while (!utf8.empty()) {
        const text::Utf8Char c = text::DecodeUtf8Char(utf8);
        if (c.value > 0xff) {
            rejected = c.value == text::kIllFormedUtf8 ? 0xfffd : c.value;
            return false;
        }
        bytes += static_cast<char>(c.value);
        utf8.remove_prefix(c.length);
    }
    return true;
}

std::optional<double> FieldNumber(const MemoryPanel& panel, FieldId field) {
    double value = 0.0;
    if (const std::optional<double> result = panel.Result(field)) {
        value = *result;
    } else if (panel.Text(field).empty()) {
        return std::nullopt;
    } else {
        // A read sees no more than this of a text, however long.
        MemoryPanel reader;
        reader.Type(field, std::string_view(panel.Text(field)).substr(0, FieldTextCapacity - 1));
        value = ReadFieldValue(reader, field);
    }
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

void AppendJsonNumber(std::string& out, std::optional<double> value) {
    if (!value || !std::isfinite(*value)) {
        out += "null";
        return;
    }
    // Shortest round trip: 17 digits and an exponent of three at most.
    char digits[32];
    const std::to_chars_result written =
        ToCharsShortest(std::begin(digits), std::end(digits), *value);
    out.append(digits, written.ptr);
}

void AppendPanelJson(std::string& out, const MemoryPanel& panel) {
    // Room for the whole line at once: growing by doubling would hold a long
    // text's answer twice for a moment.
    constexpr std::size_t kRoomPerField = 64;  // name, quotes and number
    std::size_t size = out.size() + 2 * kRoomPerField * kFields.size();
    for (const FieldInfo& field : kFields) size += JsonLatin1Size(panel.Text(field.id));
    out.reserve(size);

    std::string_view separator = "{\"";
    for (const FieldInfo& field : kFields) {
        out += separator;
        out += field.name;
        out += "\": ";
        AppendJsonLatin1(out, panel.Text(field.id));
        separator = ", \"";
    }
    separator = ", \"values\": {\"";
    for (const FieldInfo& field : kFields) {
        out += separator;
        out += field.name;
        out += "\": ";
        AppendJsonNumber(out, FieldNumber(panel, field.id));
        separator = ", \"";
    }
    out += "}}";
}

}  // namespace ampliq::cli
