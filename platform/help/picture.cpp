/*
 * Turns a data: URL into the bytes of a PNG and the size its own header gives, or into nothing.
 * The text before the first comma only chooses between base64 and percent-decoding; the media type
 * named there is not compared with anything. The decoded bytes must then begin with the PNG
 * signature and a header chunk whose sides are within the limit. Pixel data and checksums are not
 * looked at here.
 */
#include "platform/help/picture.h"

#include <algorithm>
#include <string>

#include "platform/help/budget.h"
#include "platform/help/chars.h"

namespace ampliq::platform {
namespace {

using help_text::IsHtmlSpace;
using help_text::Lower;

// Takes the standard alphabet and the URL-safe one, where '-' and '_' stand for '+' and '/'. White
// space and '=' give -1 too, so the caller must test for them first.
int Base64Value(char16_t c) {
    if (c >= u'A' && c <= u'Z') return c - u'A';
    if (c >= u'a' && c <= u'z') return c - u'a' + 26;
    if (c >= u'0' && c <= u'9') return c - u'0' + 52;
    if (c == u'+' || c == u'-') return 62;
    if (c == u'/' || c == u'_') return 63;
    return -1;
}

int HexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    c = Lower(c);
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return -1;
}

// White space is skipped, as browsers do; '=' ends the data.
std::optional<std::string> FromBase64(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    unsigned bits = 0;
    int count = 0;
    for (char16_t c : text) {
        if (IsHtmlSpace(c)) continue;
        if (c == u'=') break;
        const int value = Base64Value(c);
        if (value < 0) return std::nullopt;
        // Six bits come in per character, and a byte goes out once eight are waiting. For "iV", 34
        // and 21 make 2197 with count 12; shifted right by 4 that is 0x89, and four bits stay for
        // the next byte.
        bits = bits << 6 | static_cast<unsigned>(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes += static_cast<char>((bits >> count) & 0xff);
        }
    }
    // Fewer than eight bits left over are dropped, so missing '=' padding does no harm.
    return bytes;
}

std::optional<std::string> FromPercentEncoding(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A '%' without two hex digits after it is kept as a plain character.
        if (text[i] == u'%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
            HexValue(text[i + 2]) >= 0) {
            bytes += static_cast<char>(HexValue(text[i + 1]) << 4 | HexValue(text[i + 2]));
            i += 2;
        } else if (text[i] < 0x80) {
            bytes += static_cast<char>(text[i]);
        } else {
            return std::nullopt;
        }
    }
    return bytes;
}

std::uint32_t BigEndian32(std::string_view bytes) {
    std::uint32_t value = 0;
    // Without the unsigned cast, a byte such as 0x89 could be sign-extended and overwrite the
    // bytes before it.
    for (char c : bytes.substr(0, 4)) value = value << 8 | static_cast<unsigned char>(c);
    return value;
}

}  // namespace

std::optional<HelpPicture> ReadDataPicture(std::u16string_view url) {
    while (!url.empty() && IsHtmlSpace(url.front())) url.remove_prefix(1);
    constexpr std::u16string_view kScheme = u"data:";
    if (url.size() < kScheme.size()) return std::nullopt;
    for (std::size_t i = 0; i < kScheme.size(); ++i) {
        if (Lower(url[i]) != kScheme[i]) return std::nullopt;
    }
    const std::size_t comma = url.find(u',');
    if (comma == std::u16string_view::npos) return std::nullopt;
    std::u16string header;
    for (char16_t c : url.substr(kScheme.size(), comma - kScheme.size())) header += Lower(c);
    const std::u16string_view payload = url.substr(comma + 1);
    std::optional<std::string> bytes =
        header.ends_with(u";base64") ? FromBase64(payload) : FromPercentEncoding(payload);
    // The signature, then the header chunk, which must come first: its
    // length (13), its type, the width and the height.
    constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
    // These 29 bytes are the signature, the chunk's length and type, and its data, so the fixed
    // offsets read below stay inside the string.
    if (!bytes || bytes->size() < 8 + 8 + 13 || !bytes->starts_with(kSignature)) {
        return std::nullopt;
    }
    const std::string_view chunk = std::string_view(*bytes).substr(8);
    if (BigEndian32(chunk) != 13 || chunk.substr(4, 4) != "IHDR") return std::nullopt;
    const std::uint32_t width = BigEndian32(chunk.substr(8));
    const std::uint32_t height = BigEndian32(chunk.substr(12));
    if (width == 0 || height == 0 || width > kMaxHelpPictureSide || height > kMaxHelpPictureSide) {
        return std::nullopt;
    }
    return HelpPicture{std::move(*bytes), width, height};
}

}  // namespace ampliq::platform
