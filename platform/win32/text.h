// Texts between the framework and Win32: the interface's ISO 8859-1 texts
// and the resources' UTF-8 ones as UTF-16 and back. Private to
// platform/win32/.
#pragma once

#include <string>
#include <string_view>

namespace ampliq::platform {

// Every ISO 8859-1 character is the UTF-16 unit of the same value.
std::wstring WideFromLatin1(std::string_view text);
// text::Latin1FromUtf16 (text/latin1.h): outside characters become "?".
std::string Latin1FromWide(std::wstring_view text);
// Invalid UTF-8 becomes U+FFFD.
std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);

}  // namespace ampliq::platform
