/*
 * Converts whole strings between UTF-16 and either ISO 8859-1 or UTF-8. Each UTF-8 conversion asks
 * the system twice: once without a buffer for the length, then to fill a string of that size.
 */
#include "platform/win32/text.h"

#include "platform/win32/windows_api.h"
#include "text/latin1.h"

namespace ampliq::platform {

std::wstring WideFromLatin1(std::string_view text) {
    std::wstring out;
    out.reserve(text.size());
    // A plain char may be signed: widened directly, 0xE9 would become 0xFFE9 instead of 0x00E9.
    for (char c : text) out.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    return out;
}

std::string Latin1FromWide(std::wstring_view text) {
    static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide characters are UTF-16");
    return text::Latin1FromUtf16({reinterpret_cast<const char16_t*>(text.data()), text.size()});
}

std::wstring WideFromUtf8(std::string_view text) {
    // The system's converter rejects a length of 0, so an empty text never reaches it.
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, out.data(), length);
    return out;
}

std::string Utf8FromWide(std::wstring_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, out.data(), length, nullptr, nullptr);
    return out;
}

}  // namespace ampliq::platform
