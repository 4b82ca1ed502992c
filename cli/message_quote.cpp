/*
 * Turns pieces of input, or of another library's message, into short text for a message, cutting
 * each piece after 64 characters. Raw bytes count one by one and come out as ASCII. The two
 * functions for UTF-8 text share a cut that counts whole sequences, so it does not split a
 * character.
 */
#include "cli/message_quote.h"

namespace ampliq::cli {

namespace {

// How many bytes the first kQuotedCharacters characters of `utf8` take.
std::size_t ShownBytes(std::string_view utf8) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const bool continuation = (static_cast<unsigned char>(utf8[i]) & 0xc0) == 0x80;
        // The count rises only at a byte that starts a character, so the return falls at the start
        // of the 65th, after the continuation bytes of the 64th.
        if (!continuation && characters++ == kQuotedCharacters) return i;
    }
    return utf8.size();
}

void AppendCut(std::string& out, std::string_view utf8) {
    const std::size_t shown = ShownBytes(utf8);
    out += utf8.substr(0, shown);
    if (shown < utf8.size()) out += "...";
}

}  // namespace

std::string QuoteForMessage(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string quoted = "\"";
    for (const char c : bytes.substr(0, kQuotedCharacters)) {
        // Unsigned, so that 0xe9 is 233 even where char is signed: it fails the printable range
        // and indexes kHex with 14 and 9.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte >= 0x20 && byte < 0x7f) {
            quoted += c;
        } else {
            quoted += "\\x";
            quoted += kHex[byte >> 4];
            quoted += kHex[byte & 0xf];
        }
    }
    if (bytes.size() > kQuotedCharacters) quoted += "...";
    quoted += '"';
    return quoted;
}

std::string QuoteUtf8ForMessage(std::string_view utf8) {
    std::string quoted = "\"";
    AppendCut(quoted, utf8);
    quoted += '"';
    return quoted;
}

std::string CutQuotedParts(std::string_view message) {
    std::string cut;
    for (;;) {
        const std::size_t open = message.find('\'');
        // With no quote left, open is npos and substr takes the whole rest, so text after the last
        // pair is kept before the loop ends.
        cut += message.substr(0, open);
        if (open == std::string_view::npos) break;
        cut += '\'';
        message.remove_prefix(open + 1);
        const std::size_t close = message.find('\'');
        AppendCut(cut, message.substr(0, close));
        if (close == std::string_view::npos) break;
        cut += '\'';
        message.remove_prefix(close + 1);
    }
    return cut;
}

}  // namespace ampliq::cli
