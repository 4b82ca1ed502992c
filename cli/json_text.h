// Field texts in JSON. A field text is bytes; in JSON each byte b stands for
// the character U+00bb (ISO 8859-1), both ways, so every text survives the
// round trip. Program messages, which may quote names from the input, are
// UTF-8 and stay so.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/memory_panel.h"

namespace ampliq::cli {

// Appends `bytes` as a quoted JSON string, each byte as its U+0000..U+00FF
// character in UTF-8. Control characters (U+0000..U+001F, U+007F and
// U+0080..U+009F) are escaped, so the output is plain printable text:
// "a\tb" -> "a\tb", byte 0x1b -> "\u001b", byte 0xe9 -> "é" (C3 A9).
void AppendJsonLatin1(std::string& out, std::string_view bytes);

// Appends `bytes` for people, as the plain output shows a field text: each
// byte as its U+0000..U+00FF character in UTF-8, the control characters
// escaped as above so that no text can drive a terminal, '"' and '\' as
// they are. Returns the count of characters appended (the column width):
// "a\x1b[2J" -> "a\u001b[2J" (10), byte 0xe9 -> "é" (1).
std::size_t AppendShownLatin1(std::string& out, std::string_view bytes);

// Appends UTF-8 text as a quoted JSON string, escaped as above; each byte
// that is not part of well-formed UTF-8 becomes one U+FFFD ("\xE2\x82", cut
// short, gives two), so the output is always valid JSON.
void AppendJsonUtf8(std::string& out, std::string_view utf8);

// Turns a JSON string's UTF-8 into the bytes it stands for. Returns false at
// the first character above U+00FF (or ill-formed UTF-8, as U+FFFD) and puts
// it in `rejected`; `bytes` is then unspecified.
bool BytesFromJsonText(std::string_view utf8, std::string& bytes, char32_t& rejected);

// The number a field holds: the unrounded result when the core wrote the
// text, else the value its text reads as; nullopt for an empty field and for
// one whose number is not finite. After Rin "50", Pin "-10.04", go-pin:
// Pin -10.04 (shown "-10.0"), Vin 0.19908... (shown "1.9908E-001").
std::optional<double> FieldNumber(const MemoryPanel& panel, FieldId field);

// `value` as a JSON number, the shortest text that reads back to the same
// double ("0.1", "5e-324", "-0"), or null when it is missing or not finite.
void AppendJsonNumber(std::string& out, std::optional<double> value);

// One line's worth of JSON without the newline: the eight field texts under
// their names, in kFields order, then their numbers under "values".
// {"Rin": "5.0000E+001", "Pin": "0", ..., "VoltageGain": "",
//  "values": {"Rin": 50, "Pin": 0, ..., "VoltageGain": null}}
void AppendPanelJson(std::string& out, const MemoryPanel& panel);

}  // namespace ampliq::cli
