/*
 * Turns UTF-8 into Latin-1, one byte per character, and copies text into fixed buffers of C
 * strings. Malformed input never stops the conversion: what cannot be shown becomes a question
 * mark and reading goes on at the next byte that may start a character.
 */
#include "platform/text_latin1.h"

#include <algorithm>
#include <cstring>

namespace ampliq::platform {

std::string Latin1FromUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Bytes 0x80 to 0xC1 and from 0xF5 up cannot begin a valid sequence; they get length 0 and
        // are replaced one at a time.
        int length = lead < 0x80                   ? 1
                     : lead >= 0xC2 && lead < 0xE0 ? 2
                     : lead >= 0xE0 && lead < 0xF0 ? 3
                     : lead >= 0xF0 && lead < 0xF5 ? 4
                                                   : 0;
        char32_t code = length == 1   ? lead
                        : length == 2 ? lead & 0x1Fu
                        : length == 3 ? lead & 0x0Fu
                                      : lead & 0x07u;
        // A sequence cut short counts once, up to the byte that cuts it.
        std::size_t advance = 1;
        // For E2 82 41 the third byte is no continuation, so advance is 2: one question mark, and
        // the 'A' is read next. The end of the text counts as such a byte too.
        for (int k = 1; k < length; ++k) {
            const auto next = i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
            if ((next & 0xC0) != 0x80) {
                advance = static_cast<std::size_t>(k);
                length = 0;
                break;
            }
            // Each continuation adds six bits: C3 A9 gives 3 << 6 | 0x29 = 0xE9.
            code = (code << 6) | (next & 0x3Fu);
        }
        // Overlong forms would smuggle in control characters.
        constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (length == 0 || code < kShortest[length]) {
            out.push_back('?');
            i += length == 0 ? advance : static_cast<std::size_t>(length);
            continue;
        }
        out.push_back(code <= 0xFF ? static_cast<char>(code) : '?');
        i += static_cast<std::size_t>(length);
    }
    return out;
}

// Cuts the text to leave room for the terminator and returns the length without it: "hello" with
// capacity 4 gives "hel" and 3.
int CopyOut(std::string_view text, char* buffer, int capacity) {
    if (buffer == nullptr || capacity <= 0) return 0;
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(capacity - 1));
    // An empty view may have no data at all.
    if (n > 0) std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

}  // namespace ampliq::platform
