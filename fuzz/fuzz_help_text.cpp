// The help file read into the help model within its budget, laid out as
// plain text and written as HTML and RTF, from any bytes: it must answer
// without crashing, reading out of bounds or taking long, and the plain text
// must hold what the help window relies on: line ends only as CR LF, no NUL
// (an edit control would cut the text there), each anchor at the start of a
// line, in document order, with the count of line ends before it. The RTF
// must be printable ASCII with its groups balanced, and its anchors, links
// and headings in order within its text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/help/decode.h"
#include "platform/help/html.h"
#include "platform/help/model.h"
#include "platform/help/rtf.h"

namespace {

void CheckPage(const ampliq::platform::HelpPage& page) {
    const std::u16string& text = page.text;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\0') std::abort();
        if (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n')) std::abort();
        if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r')) std::abort();
    }
    std::size_t at = 0;
    std::size_t line = 0;
    for (const ampliq::platform::HelpAnchor& anchor : page.anchors) {
        if (anchor.offset < at || anchor.offset > text.size()) std::abort();
        if (anchor.offset > 0 && text[anchor.offset - 1] != u'\n') std::abort();
        for (; at < anchor.offset; ++at) line += text[at] == u'\n';
        if (anchor.line != line) std::abort();
        const auto first = ampliq::platform::TopicOffset(page, anchor.name);
        if (!first || *first > anchor.offset) std::abort();
    }
}

void CheckRtf(const ampliq::platform::HelpRtf& rtf) {
    int depth = 0;
    for (std::size_t i = 0; i < rtf.rtf.size(); ++i) {
        const char c = rtf.rtf[i];
        if ((c < 0x20 && c != '\n') || c >= 0x7f) std::abort();
        if (c == '\\') {
            ++i;  // an escaped brace, or a control word's first letter
        } else if (c == '{') {
            ++depth;
        } else if (c == '}' && --depth < 0) {
            std::abort();
        }
    }
    if (depth != 0) std::abort();
    std::size_t at = 0;
    for (const auto& anchor : rtf.anchors) {
        if (anchor.position < at || anchor.position > rtf.length) std::abort();
        at = anchor.position;
    }
    at = 0;
    for (const auto& link : rtf.links) {
        if (link.start < at || link.end <= link.start || link.end > rtf.length) std::abort();
        at = link.end;
    }
    at = 0;
    for (const auto& heading : rtf.headings) {
        if (heading.position < at || heading.position > rtf.length) std::abort();
        at = heading.position;
    }
}

void Check(std::u16string_view html) {
    const ampliq::platform::HelpModelResult read = ampliq::platform::ReadHelpModel(html);
    if (read.fault != ampliq::platform::HelpModelFault::kNone) return;
    CheckPage(ampliq::platform::LayOutHelpText(read.model));
    ampliq::platform::HelpRtfLook look;
    look.width = [](std::u16string_view text, unsigned) { return static_cast<int>(text.size()); };
    CheckRtf(ampliq::platform::WriteHelpRtf(read.model, look));
    // Only ASCII, so no character of the file gets through as markup.
    for (char c : ampliq::platform::HelpHtml(read.model)) {
        if (static_cast<unsigned char>(c) >= 0x80 || c == '\0') std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Check(ampliq::platform::DecodeHelpFile(bytes));
    // As UTF-16 that no decoder made: lone surrogates, any code unit.
    std::u16string text(size / 2, u'\0');
    std::memcpy(text.data(), data, text.size() * 2);
    Check(text);
    return 0;
}
