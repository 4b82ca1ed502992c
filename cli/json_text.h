// Field texts in JSON. A field text is bytes; in JSON each byte b stands for
// the character U+00bb (ISO 8859-1), both ways, so every text survives the
// round trip. Program messages, which may quote names from the input, are
// UTF-8 and stay so.
#pragma once

#include <string>
#include <string_view>

#include "core/memory_panel.h"

namespace ampliq::cli {

// Appends `bytes` as a quoted JSON string, each byte as its U+0000..U+00FF
// character in UTF-8. Control characters (U+0000..U+001F, U+007F and
// U+0080..U+009F) are escaped, so the output is plain printable text:
// "a\tb" -> "a\tb", byte 0x1b -> "\u001b", byte 0xe9 -> "é" (C3 A9).
void AppendJsonLatin1(std::string& out, std::string_view bytes);

// Appends UTF-8 text as a quoted JSON string, escaped as above; each byte
// that is not part of well-formed UTF-8 becomes one U+FFFD ("\xE2\x82", cut
// short, gives two), so the output is always valid JSON.
void AppendJsonUtf8(std::string& out, std::string_view utf8);

// Turns a JSON string's UTF-8 into the bytes it stands for. Returns false at
// the first character above U+00FF (or ill-formed UTF-8, as U+FFFD) and puts
// it in `rejected`; `bytes` is then unspecified.
bool BytesFromJsonText(std::string_view utf8, std::string& bytes, char32_t& rejected);

// One line's worth of JSON without the newline: the eight field texts under
// their names, in kFields order.
// {"Rin": "5.0000E+001", "Pin": "0", ..., "VoltageGain": ""}
void AppendPanelJson(std::string& out, const MemoryPanel& panel);

}  // namespace ampliq::cli
