#include "cli/json_text.h"

#include <array>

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

// The length of the well-formed UTF-8 sequence at the start of `text` and
// its character, or 0 when there is none (overlong forms, surrogates and
// characters above U+10FFFF are ill-formed).
std::size_t DecodeUtf8(std::string_view text, char32_t& character) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length;
    char32_t lowest;
    if (lead < 0x80) {
        character = lead;
        return 1;
    } else if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2, lowest = 0x80, character = lead & 0x1f;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3, lowest = 0x800, character = lead & 0x0f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4, lowest = 0x10000, character = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80) return 0;
        character = (character << 6) | (byte(i) & 0x3f);
    }
    const bool surrogate = character >= 0xd800 && character <= 0xdfff;
    if (character < lowest || surrogate || character > 0x10ffff) return 0;
    return length;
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

void AppendJsonUtf8(std::string& out, std::string_view utf8) {
    out += '"';
    while (!utf8.empty()) {
        char32_t character = 0;
        std::size_t length = DecodeUtf8(utf8, character);
        if (length == 0) {
            AppendUnicodeEscape(out, 0xfffd);
            length = 1;
        } else if (character < 0x80) {
            AppendAsciiOrEscape(out, static_cast<unsigned char>(character));
        } else if (character < 0xa0) {
            AppendUnicodeEscape(out, character);
        } else {
            out.append(utf8.substr(0, length));
        }
        utf8.remove_prefix(length);
    }
    out += '"';
}

bool BytesFromJsonText(std::string_view utf8, std::string& bytes, char32_t& rejected) {
    bytes.clear();
    while (!utf8.empty()) {
        char32_t character = 0;
        const std::size_t length = DecodeUtf8(utf8, character);
        if (length == 0 || character > 0xff) {
            rejected = length == 0 ? 0xfffd : character;
            return false;
        }
        bytes += static_cast<char>(character);
        utf8.remove_prefix(length);
    }
    return true;
}

void AppendPanelJson(std::string& out, const MemoryPanel& panel) {
    std::string_view separator = "{\"";
    for (const FieldInfo& field : kFields) {
        out += separator;
        out += field.name;
        out += "\": ";
        AppendJsonLatin1(out, panel.Text(field.id));
        separator = ", \"";
    }
    out += '}';
}

}  // namespace ampliq::cli
