// Single-byte texts: UTF-8 (resource texts, ampliq-cli's arguments) and
// UTF-16 (Qt's and Windows' texts) brought down to ISO 8859-1, the way
// back, and the copy into a caller's buffer that the framework's text
// getters make. Standard library only.
#pragma once

#include <string>
#include <string_view>

namespace ampliq::text {

// "Ohm \xCE\xA9" (UTF-8) gives "Ohm ?": each character outside ISO 8859-1
// becomes one "?", and so does each ill-formed part read as a whole sequence
// (utf8.h): "\xE0\x80\xAF", an overlong '/', gives "?"; "\xC0\x80" gives
// "??", since C0 leads no sequence.
std::string Latin1FromUtf8(std::string_view text);

// The backends' UTF-16 texts (Qt's, Windows') brought down alike: each
// unit above U+00FF becomes one "?", a surrogate pair (one character) one
// "?", and so does a surrogate without its other half.
//   u"Ohm \u03A9"   ->  "Ohm ?"
//   u"\U0001F600!"  ->  "?!"
std::string Latin1FromUtf16(std::u16string_view text);

// ISO 8859-1 text as UTF-8, the encoding of file names on every backend:
// "Amp\xE8re" gives "Amp\xC3\xA8re".
std::string Utf8FromLatin1(std::string_view text);

// Copies at most capacity - 1 characters and terminates; the count copied.
// Nothing is written when buffer is null or capacity is not positive.
int CopyOut(std::string_view text, char* buffer, int capacity);

}  // namespace ampliq::text
