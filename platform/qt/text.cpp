#include "platform/qt/text.h"

namespace ampliq::platform {

QString FromLatin1(const char* text) {
    return text ? QString::fromLatin1(text) : QString();
}

std::string ToLatin1(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // A character outside the 16-bit range is one "?", not two.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
        out.push_back(c <= 0xFF ? static_cast<char>(c) : '?');
    }
    return out;
}

QString FromResource(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString FromLatin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace ampliq::platform
