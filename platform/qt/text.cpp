/*
 * Each conversion builds a new string, and the string_view forms take their length from the view,
 * so that text needs no closing zero; the const char* form stops at one.
 */
#include "platform/qt/text.h"

namespace ampliq::platform {

QString FromLatin1(const char* text) {
    return text ? QString::fromLatin1(text) : QString();
}

std::string ToLatin1(const QString& text) {
    return text::Latin1FromUtf16(
        {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())});
}

QString FromResource(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString FromLatin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace ampliq::platform
