// The one UTF-8 decoder: characters at the edges of each length, and how far
// each kind of ill-formed part reaches in either mode.
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace ampliq::text {
namespace {

// The parts of `bytes` as "U+00E9:2 ill:1": each character or ill-formed
// part with the bytes it takes.
std::string Parts(std::string_view bytes, Utf8Errors errors) {
    // Grows by one entry per decoded part, so the finished string records both the order of the
    // parts and how many bytes each took.
    std::string parts;
    while (!bytes.empty()) {
        // Progress rests on the decoder: a length of 0 would loop for ever, and a length beyond
        // the remaining bytes would break the precondition of remove_prefix.
        const Utf8Char c = DecodeUtf8Char(bytes, errors);
        char part[24];
        // The marker has to be tested before formatting, since otherwise an ill-formed part would
        // be printed as if it were a code point.
        if (c.value == kIllFormedUtf8) {
            std::snprintf(part, sizeof part, "ill:%zu", c.length);
        } else {
            std::snprintf(part, sizeof part, "U+%04X:%zu", static_cast<unsigned>(c.value),
                          c.length);
        }
        // The separator goes in before the part because it depends on whether anything has been
        // written yet; this way there is no blank at either end, and the expected strings match
        // exactly.
        parts += parts.empty() ? "" : " ";
        parts += part;
        bytes.remove_prefix(c.length);
    }
    return parts;
}

TEST(DecodeUtf8CharTest, CharactersAtTheEdgesOfEachLength) {
    const struct {
        std::string_view bytes;
        const char* parts;
    } cases[] = {
        {"A", "U+0041:1"},
        {std::string_view("\0", 1), "U+0000:1"},
        {"\x7F", "U+007F:1"},
        {"\xC2\x80", "U+0080:2"},
        {"\xDF\xBF", "U+07FF:2"},
        {"\xE0\xA0\x80", "U+0800:3"},
        {"\xED\x9F\xBF", "U+D7FF:3"},
        {"\xEE\x80\x80", "U+E000:3"},
        {"\xEF\xBF\xBF", "U+FFFF:3"},
        {"\xF0\x90\x80\x80", "U+10000:4"},
        {"\xF4\x8F\xBF\xBF", "U+10FFFF:4"},
        {"a\xC3\xA9z", "U+0061:1 U+00E9:2 U+007A:1"},
    };
    for (const auto& c : cases) {
        // The error mode may only matter for ill-formed input, so both modes must give the same
        // parts here.
        for (const Utf8Errors errors : {Utf8Errors::kMaximalSubpart, Utf8Errors::kWholeSequence}) {
            EXPECT_EQ(Parts(c.bytes, errors), c.parts) << c.parts;
        }
    }
    // Decoded at compile time, so a decoder that stops being constexpr breaks the build. C3 gives
    // 3 and A9 gives 0x29, and 3 << 6 | 0x29 is 0xE9.
    static_assert(DecodeUtf8Char("\xC3\xA9").value == 0xE9, "usable in constant expressions");
}

// The modes part where a lead byte is followed by a continuation byte that it does not allow. For
// E0 80 AF, E0 needs A0 or above next, so the maximal subpart is E0 alone and 80 and AF then fail
// singly, giving three parts; the whole-sequence mode takes all three bytes as one. Where the
// bytes seen so far could still begin a character, as in E2 82, both modes agree.
TEST(DecodeUtf8CharTest, IllFormedPartsByTheMaximalSubpartOrWholeSequences) {
    const struct {
        const char* what;
        std::string_view bytes;
        const char* maximalSubpart;
        const char* wholeSequence;
    } cases[] = {
        {"continuation byte alone", "\x80", "ill:1", "ill:1"},
        {"C0 never leads", "\xC0\xAF", "ill:1 ill:1", "ill:1 ill:1"},
        {"C1 never leads", "\xC1\xBF", "ill:1 ill:1", "ill:1 ill:1"},
        {"F5 never leads", "\xF5\x80\x80\x80", "ill:1 ill:1 ill:1 ill:1",
         "ill:1 ill:1 ill:1 ill:1"},
        {"FF", "\xFF", "ill:1", "ill:1"},
        {"lead alone at the end", "\xC3", "ill:1", "ill:1"},
        {"cut short at the end", "\xE2\x82", "ill:2", "ill:2"},
        {"cut short before ASCII", "\xE2\x82\x41", "ill:2 U+0041:1", "ill:2 U+0041:1"},
        {"four bytes cut short", "\xF0\x9F\x98", "ill:3", "ill:3"},
        {"a lead cuts a lead short", "\xC3\xC3\xA9", "ill:1 U+00E9:2", "ill:1 U+00E9:2"},
        {"overlong '/' in three bytes", "\xE0\x80\xAF", "ill:1 ill:1 ill:1", "ill:3"},
        {"overlong U+07FF", "\xE0\x9F\xBF", "ill:1 ill:1 ill:1", "ill:3"},
        {"overlong, cut short", "\xE0\x80", "ill:1 ill:1", "ill:2"},
        {"overlong U+FFFF in four bytes", "\xF0\x8F\xBF\xBF", "ill:1 ill:1 ill:1 ill:1", "ill:4"},
        {"surrogate D800", "\xED\xA0\x80", "ill:1 ill:1 ill:1", "ill:3"},
        {"surrogate DFFF", "\xED\xBF\xBF", "ill:1 ill:1 ill:1", "ill:3"},
        {"surrogate, cut short", "\xED\xA0\x41", "ill:1 ill:1 U+0041:1", "ill:2 U+0041:1"},
        {"U+110000", "\xF4\x90\x80\x80", "ill:1 ill:1 ill:1 ill:1", "ill:4"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Parts(c.bytes, Utf8Errors::kMaximalSubpart), c.maximalSubpart) << c.what;
        EXPECT_EQ(Parts(c.bytes, Utf8Errors::kWholeSequence), c.wholeSequence) << c.what;
    }
}

// Every code point in its one well-formed spelling reads back whole.
TEST(DecodeUtf8CharTest, EveryCodePointReadsBack) {
    for (char32_t code = 0; code <= 0x10FFFF; ++code) {
        // Surrogates have no well-formed UTF-8 spelling; encoded by the branches below they would
        // come back as ill-formed and fail the test.
        if (code >= 0xD800 && code <= 0xDFFF) continue;
        std::string bytes;
        if (code < 0x80) {
            bytes += static_cast<char>(code);
        } else if (code < 0x800) {
            // The shift binds tighter than the bitwise or, so the top bits are moved down first.
            // U+00E9 gives C0 | 3 = C3, then 80 | 29 = A9.
            bytes += static_cast<char>(0xC0 | code >> 6);
            bytes += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            // U+20AC, for example, becomes E2 82 AC: 2 from the top four bits, 02 from the middle
            // six and 2C from the low six.
            bytes += static_cast<char>(0xE0 | code >> 12);
            bytes += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            bytes += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            // U+1F600 becomes F0 9F 98 80; its top three bits are zero, so the lead byte stays F0.
            bytes += static_cast<char>(0xF0 | code >> 18);
            bytes += static_cast<char>(0x80 | (code >> 12 & 0x3F));
            bytes += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            bytes += static_cast<char>(0x80 | (code & 0x3F));
        }
        for (const Utf8Errors errors : {Utf8Errors::kMaximalSubpart, Utf8Errors::kWholeSequence}) {
            const Utf8Char c = DecodeUtf8Char(bytes, errors);
            // ASSERT rather than EXPECT ends the test at the first mismatch, where a broken
            // decoder could otherwise report over a million failures.
            ASSERT_EQ(c.value, code);
            ASSERT_EQ(c.length, bytes.size());
        }
    }
}

// Empty input counts as well formed because it holds no ill-formed part. In "1\xE9K" the byte E9
// opens a three-byte sequence, but K is no continuation byte, so the text fails.
TEST(IsWellFormedUtf8Test, OnlyWhenEveryPartIsACharacter) {
    const struct {
        std::string_view bytes;
        bool wellFormed;
    } cases[] = {
        {"", true},        {"Rin=50", true},    {"1\xC3\xA9K", true},    {"\xF0\x9F\x98\x80", true},
        {"1\xE9K", false},  // ISO 8859-1
        {"a\xC3", false},  {"\xC0\xAF", false}, {"\xED\xA0\x80", false},
    };
    for (const auto& [bytes, wellFormed] : cases) {
        EXPECT_EQ(IsWellFormedUtf8(bytes), wellFormed) << bytes;
    }
}

}  // namespace
}  // namespace ampliq::text
