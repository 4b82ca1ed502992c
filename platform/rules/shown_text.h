// The text a control shows for the text it was given. In a push button's or
// a static text's caption "&" marks the next character as the mnemonic and
// "&&" stands for one "&"; our dialogs draw no underline, so the marks are
// dropped. A static text with SS_NOPREFIX shows its text as it is ("Fish &
// Chips"), and so does an edit control. Standard library only.
#pragma once

#include <string>
#include <string_view>

#include "platform/dialog_template.h"

namespace ampliq::platform {

// Whether "&" in the control's text marks a mnemonic. Only a static text
// reads SS_NOPREFIX: a button's style has other bits at that place.
constexpr bool HasMnemonicMarks(ControlKind kind, std::uint32_t style) {
    switch (kind) {
        case ControlKind::PushButton:
            return true;
        case ControlKind::StaticText:
            return (style & SS_NOPREFIX) == 0;
        default:
            return false;
    }
}

// The text without its mnemonic marks: "&Go" gives "Go", "Fish && Chips"
// gives "Fish & Chips", and a lone "&" at the end is dropped. Works on
// UTF-8 and ISO 8859-1 alike ("&" is never part of another character).
inline std::string WithoutMnemonicMarks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && ++i == text.size()) break;
        out += text[i];
    }
    return out;
}

inline std::string ShownText(ControlKind kind, std::uint32_t style, std::string_view text) {
    return HasMnemonicMarks(kind, style) ? WithoutMnemonicMarks(text) : std::string(text);
}

}  // namespace ampliq::platform
