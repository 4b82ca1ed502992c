// Where a topic starts in the help text.
#include <algorithm>
#include <string>

#include "platform/help/decode.h"

namespace ampliq::platform {

// Names match exactly, case included, and the first of several equal anchors wins. The offset
// counts UTF-16 units in the page's text.
std::optional<std::size_t> TopicOffset(const HelpPage& page, std::u16string_view name) {
    const auto it = std::find_if(page.anchors.begin(), page.anchors.end(),
                                 [name](const HelpAnchor& anchor) { return anchor.name == name; });
    if (it == page.anchors.end()) return std::nullopt;
    return it->offset;
}

// A numeric context is looked up by its plain decimal name: 7 finds "7", not "007".
std::optional<std::size_t> TopicOffset(const HelpPage& page, std::uint64_t context) {
    std::u16string name;
    for (char c : std::to_string(context)) name += static_cast<char16_t>(c);
    return TopicOffset(page, name);
}

}  // namespace ampliq::platform
