// The framework's texts on Qt: the interface's single-byte (ISO 8859-1)
// texts and the resources' UTF-8 ones as Qt strings and back. Private to
// platform/.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "text/latin1.h"

namespace ampliq::platform {

// ISO 8859-1 texts of the interface; outside characters become "?". A null
// text is an empty one.
QString FromLatin1(const char* text);
QString FromLatin1(std::string_view text);
std::string ToLatin1(const QString& text);
// Resource texts are UTF-8.
QString FromResource(std::string_view text);

}  // namespace ampliq::platform
