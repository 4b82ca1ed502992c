// The framework's texts on Qt: the interface's single-byte (ISO 8859-1)
// texts and the resources' UTF-8 ones as Qt strings and back, and the copy
// into a caller's buffer that the text getters make. Private to platform/.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace ampliq::platform {

// ISO 8859-1 texts of the interface; outside characters become "?". A null
// text is an empty one.
QString FromLatin1(const char* text);
QString FromLatin1(std::string_view text);
std::string ToLatin1(const QString& text);
// Resource texts are UTF-8.
QString FromResource(std::string_view text);

// Copies at most capacity - 1 characters and terminates; the count copied.
int CopyOut(const std::string& text, char* buffer, int capacity);

}  // namespace ampliq::platform
