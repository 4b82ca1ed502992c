/*
 * Narrows UTF-8 and UTF-16 text to one byte per character, widens it back and copies text into
 * fixed buffers. Both narrowing loops consume a whole character or ill-formed part per round and
 * push one byte for it, so the reserved size is enough.
 */
#include "text/latin1.h"

#include <algorithm>
#include <cstring>

#include "text/utf16.h"
#include "text/utf8.h"

namespace ampliq::text {

std::string Latin1FromUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        // An overlong form or a surrogate was still meant as one character.
        const Utf8Char c = DecodeUtf8Char(text, Utf8Errors::kWholeSequence);
        // kIllFormedUtf8 lies above 0xFF, so the test that catches U+03A9 also turns ill-formed
        // parts into "?".
        out.push_back(c.value <= 0xFF ? static_cast<char>(c.value) : '?');
        text.remove_prefix(c.length);
    }
    return out;
}

std::string Latin1FromUtf16(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        const bool pair = c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() &&
                          text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000;
        if (pair) ++i;
        out.push_back(c <= 0xFF ? static_cast<char>(c) : '?');
    }
    return out;
}

std::string Utf8FromLatin1(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Where char is signed, E8 without the cast would become 0xFFFFFFE8 and be encoded as four
    // bytes.
    for (const char c : text) AppendUtf8(out, static_cast<unsigned char>(c));
    return out;
}

int CopyOut(std::string_view text, char* buffer, int capacity) {
    if (buffer == nullptr || capacity <= 0) return 0;
    // One place stays free for the terminator: "12.5" with capacity 4 copies "12.".
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(capacity - 1));
    // An empty view may have no data at all.
    if (n > 0) std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

}  // namespace ampliq::text
