// Character references in the help text: decimal, hexadecimal and the
// named ones that technical help uses. Private to the help text's files.
#pragma once

#include <cstddef>
#include <string_view>

namespace ampliq::platform::help_text {

// The reference at the '&' at `pos` decoded; moves `pos` past it. A '&' that
// starts no reference is itself.
char32_t ReadReference(std::u16string_view text, std::size_t& pos);

// The character at `pos`, a character reference decoded; moves `pos` past
// it.
inline char32_t ReadChar(std::u16string_view text, std::size_t& pos) {
    return text[pos] == u'&' ? ReadReference(text, pos) : text[pos++];
}

}  // namespace ampliq::platform::help_text
