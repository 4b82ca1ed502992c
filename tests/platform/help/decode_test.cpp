// The help file's bytes decoded: UTF-8, or UTF-16 after its byte order mark,
// each invalid part as U+FFFD.
#include "platform/help/decode.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace ampliq::testing {
namespace {

using namespace std::string_view_literals;
using platform::DecodeHelpFile;

// A valid start that breaks off gives one U+FFFD for the whole part, as E2 88 does. Bytes that can
// start nothing valid give one each: C0 AF two, F4 90 80 80 four.
TEST(HelpDecodeTest, DecodesUtf8AndUtf16) {
    struct Case {
        const char* what;
        std::string_view bytes;
        std::u16string_view text;
    };
    // Literals are split where a hex digit follows an escape, since "\x97b" would be read as one
    // escape. The sv suffix keeps the bytes after a NUL, which a conversion from a plain literal
    // would cut off. In the case beyond 16 bits, 3D D8 00 DE is the little-endian pair D83D DE00,
    // which makes U+1F600.
    const Case cases[] = {
        {"ASCII", "Help", u"Help"},
        {"empty", "", u""},
        {"a UTF-8 byte order mark", "\xEF\xBB\xBFHelp", u"Help"},
        {"only a byte order mark", "\xEF\xBB\xBF", u""},
        {"two bytes",
         "a\xC3\x97"
         "b",
         u"a\u00d7b"},
        {"three bytes", "\xE2\x88\x92", u"\u2212"},
        {"four bytes", "\xF0\x9F\x98\x80", u"\U0001F600"},
        {"a NUL is kept for the model to drop", "a\0b"sv, u"a\0b"sv},
        {"cut short at the end", "a\xE2\x88", u"a\ufffd"},
        {"cut short by a character",
         "\xE2\x88"
         "a",
         u"\ufffda"},
        {"a lone continuation byte",
         "\x80"
         "a",
         u"\ufffda"},
        {"overlong", "\xC0\xAF", u"\ufffd\ufffd"},
        {"overlong in three bytes", "\xE0\x80\xAF", u"\ufffd\ufffd\ufffd"},
        {"a surrogate", "\xED\xA0\x80", u"\ufffd\ufffd\ufffd"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\ufffd\ufffd\ufffd\ufffd"},
        {"a byte that never starts a character",
         "\xF8"
         "a",
         u"\ufffda"},
        {"UTF-16, little endian", "\xFF\xFEH\0i\0"sv, u"Hi"},
        {"UTF-16, big endian", "\xFE\xFF\0H\0i"sv, u"Hi"},
        {"UTF-16 beyond 16 bits", "\xFF\xFE\x3D\xD8\x00\xDE"sv, u"\U0001F600"},
        {"UTF-16 with an odd byte", "\xFF\xFEH\0i"sv, u"H\ufffd"},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeHelpFile(c.bytes), c.text) << c.what;
}

}  // namespace
}  // namespace ampliq::testing
