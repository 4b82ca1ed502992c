// The help file's bytes as text: UTF-8, or UTF-16 after its byte order mark.
#include "platform/help/decode.h"

#include <string>
#include <string_view>

#include "platform/help/chars.h"
#include "text/utf16.h"
#include "text/utf8.h"

namespace ampliq::platform {
namespace {

using help_text::kReplacement;

std::u16string DecodeUtf16(std::string_view bytes, bool littleEndian) {
    std::u16string out;
    out.reserve(bytes.size() / 2 + 1);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        out += static_cast<char16_t>(littleEndian ? first | second << 8 : first << 8 | second);
    }
    if (bytes.size() % 2 != 0) out += kReplacement;
    return out;
}

// One U+FFFD for each maximal ill-formed part, as the Encoding Standard's
// decoder gives.
std::u16string DecodeUtf8(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    while (!bytes.empty()) {
        const text::Utf8Char c = text::DecodeUtf8Char(bytes);
        text::AppendUtf16(out, c.value == text::kIllFormedUtf8 ? kReplacement : c.value);
        bytes.remove_prefix(c.length);
    }
    return out;
}

}  // namespace

std::u16string DecodeHelpFile(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) return DecodeUtf8(bytes.substr(3));
    if (bytes.starts_with("\xFF\xFE")) return DecodeUtf16(bytes.substr(2), true);
    if (bytes.starts_with("\xFE\xFF")) return DecodeUtf16(bytes.substr(2), false);
    return DecodeUtf8(bytes);
}

}  // namespace ampliq::platform
