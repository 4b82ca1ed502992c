// The help file's bytes as text. Standard library only, so that any backend
// can use it and it can be fuzzed on its own.
#pragma once

#include <string>
#include <string_view>

namespace ampliq::platform {

// UTF-8, with or without its byte order mark (the file declares
// charset=utf-8); a UTF-16 byte order mark, little or big endian, selects
// UTF-16 instead, as the Qt backend's HTML decoder does. Each byte sequence
// that is not UTF-8 becomes one U+FFFD per maximal invalid part, as in
// browsers; so does an odd byte left at the end of UTF-16.
//
//   "a\xC3\x97b"        ->  u"a×b"
//   "\xEF\xBB\xBFHelp"  ->  u"Help"
//   "\xFF\xFEH\0i\0"    ->  u"Hi"
//   "a\xE2\x88"         ->  u"a\uFFFD"       (cut short)
//   "\xC0\xAF"          ->  u"\uFFFD\uFFFD"  (overlong)
std::u16string DecodeHelpFile(std::string_view bytes);

}  // namespace ampliq::platform
