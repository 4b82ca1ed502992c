// UTF-8 read one character at a time: the one decoder of the help file,
// of resource texts brought down to ISO 8859-1 and of ampliq-cli's
// arguments and JSON. Standard library only.
#pragma once

#include <cstddef>
#include <string_view>

namespace ampliq::text {

// What DecodeUtf8Char gives for bytes that are no character: above every
// code point, so that a reader that keeps characters up to some limit
// refuses it with the rest.
inline constexpr char32_t kIllFormedUtf8 = 0xFFFFFFFF;

struct Utf8Char {
    char32_t value;      // the code point, or kIllFormedUtf8
    std::size_t length;  // the bytes it takes: 1 to 4
};

// How far one ill-formed part reaches.
enum class Utf8Errors {
    // The maximal subpart, as Unicode recommends and browsers decode: a part
    // ends before the first byte that cannot continue a well-formed
    // sequence, and that byte starts the next part. A reader that shows one
    // U+FFFD per part shows what a browser shows.
    kMaximalSubpart,
    // A lead byte C2..F4 and the continuation bytes (80..BF) after it, up to
    // the length the lead announces, are one part even when they spell an
    // overlong form, a surrogate or a value past U+10FFFF.
    kWholeSequence,
};

// The character at the start of `bytes`, which must not be empty. A
// character is never an overlong form, a surrogate or beyond U+10FFFF, in
// either mode; the modes differ only in the length of ill-formed parts.
// Call after call, some inputs read as:
//
//   bytes                kMaximalSubpart        kWholeSequence
//   "A"                  {U+0041, 1}            the same
//   "\xC3\xA9"           {U+00E9, 2}            the same
//   "\xF0\x9F\x98\x80"   {U+1F600, 4}           the same
//   "\x80"               {ill, 1}               the same (no lead)
//   "\xC0\xAF"           {ill, 1}, {ill, 1}     the same (C0, C1, F5..FF never lead)
//   "\xE2\x82" "A"       {ill, 2}, {U+0041, 1}  the same (cut short)
//   "\xE0\x80\xAF"       {ill, 1} three times   {ill, 3}  (overlong '/')
//   "\xED\xA0\x80"       {ill, 1} three times   {ill, 3}  (surrogate D800)
//   "\xF4\x90\x80\x80"   {ill, 1} four times    {ill, 4}  (U+110000)
//
// The readers: the help file shows one U+FFFD per maximal subpart, as a
// browser does; ampliq-cli's JSON one U+FFFD per byte of it ("\xE2\x82"
// gives two); Latin1FromUtf8 one "?" per whole sequence ("\xE0\x80\xAF"
// gives one).
constexpr Utf8Char DecodeUtf8Char(std::string_view bytes,
                                  Utf8Errors errors = Utf8Errors::kMaximalSubpart) {
    const auto byte = [bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    char32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07u;
    } else {
        return {kIllFormedUtf8, 1};
    }
    // The maximal subpart narrows the second byte's range so that no
    // overlong form, surrogate or value past U+10FFFF gets past it.
    unsigned char lower = 0x80;
    unsigned char upper = 0xBF;
    if (errors == Utf8Errors::kMaximalSubpart) {
        if (lead == 0xE0) lower = 0xA0;
        if (lead == 0xED) upper = 0x9F;
        if (lead == 0xF0) lower = 0x90;
        if (lead == 0xF4) upper = 0x8F;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= bytes.size() || byte(i) < lower || byte(i) > upper) return {kIllFormedUtf8, i};
        value = value << 6 | (byte(i) & 0x3Fu);
        lower = 0x80;
        upper = 0xBF;
    }
    constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    if (value < kShortest[length] || surrogate || value > 0x10FFFF) return {kIllFormedUtf8, length};
    return {value, length};
}

// True when every part of `bytes` is a character: "" and "caf\xC3\xA9" are,
// "caf\xE9" (ISO 8859-1) and "\xC0\xAF" are not.
constexpr bool IsWellFormedUtf8(std::string_view bytes) {
    while (!bytes.empty()) {
        const Utf8Char c = DecodeUtf8Char(bytes);
        if (c.value == kIllFormedUtf8) return false;
        bytes.remove_prefix(c.length);
    }
    return true;
}

}  // namespace ampliq::text
