/*
 * Checks a field text against a strict number grammar and, when it fails, builds a message with
 * the value the lenient reading gives. IsStrictNumber walks the text once with an index that each
 * part moves forward. The suffix letters come from SuffixLetters, so both readings know the same
 * ones.
 */
#include "cli/strict_text.h"

#include <cctype>

#include "cli/message_quote.h"
#include "core/format.h"
#include "core/memory_panel.h"

namespace ampliq::cli {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Skips the digits at `at`; says whether there was one.
bool SkipDigits(std::string_view text, std::size_t& at) {
    const std::size_t start = at;
    while (at < text.size() && IsDigit(text[at])) ++at;
    return at > start;
}

bool IsStrictNumber(std::string_view text, std::string_view letters) {
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    bool digits = SkipDigits(text, at);
    if (at < text.size() && text[at] == '.') {
        ++at;
        // SkipDigits stands first because it must move the index even when digits came before the
        // point; the other way round "2.5" would stop at the 5 and be refused.
        digits = SkipDigits(text, at) || digits;
    }
    if (!digits) return false;
    if (at < text.size() && (text[at] == 'E' || text[at] == 'e')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        if (!SkipDigits(text, at)) return false;
    }
    if (at < text.size()) {
        const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[at])));
        if (letters.find(letter) == std::string_view::npos) return false;
        ++at;
    }
    // Anything left over refuses the text: in "1KK" the index stops at the second K, 2 of 3.
    return at == text.size();
}

// "K", "M, U or N", "none".
std::string LetterList(std::string_view letters) {
    if (letters.empty()) return "none";
    std::string list;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        if (i > 0) list += i + 1 == letters.size() ? " or " : ", ";
        list += letters[i];
    }
    return list;
}

}  // namespace

std::string StrictTextError(const FieldInfo& field, std::string_view typed) {
    // A NUL ends a text, as in the window.
    const std::string_view text = typed.substr(0, typed.find('\0'));
    const std::string_view letters = SuffixLetters(field.kind);
    if (text.empty() || (text.size() < FieldTextCapacity && IsStrictNumber(text, letters))) {
        return {};
    }
    // Typing the text into a panel of its own lets ReadFieldValue itself supply the value quoted:
    // for Vin, "1Vrms" gives 1 x 0.001.
    MemoryPanel panel;
    panel.Type(field.id, text);
    const std::string readAs = FormatFieldValue(ReadFieldValue(panel, field.id), field.kind);
    return std::string(field.name) + " " + QuoteForMessage(text) +
           " is not a number with at most one suffix letter (" + LetterList(letters) +
           ") in 19 characters; the window reads it as " + readAs;
}

}  // namespace ampliq::cli
