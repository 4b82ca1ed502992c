/*
 * Writes the kPageNumbers table as JSON, one object per group, and has the page parse it into
 * Module.ampliqDom, which must exist by then.
 */
#include "platform/web/page_numbers.h"

#include <emscripten.h>

#include <string>

// clang-format off
EM_JS(void, ampliq_hand_numbers, (const char* json), {
    Module.ampliqDom.numbers = JSON.parse(UTF8ToString(json));
});
// clang-format on

namespace ampliq::platform::dom {
namespace {

// {"kind":{"push":0,...},"key":{...},...}; the names need no escaping.
std::string NumbersAsJson() {
    std::string json = "{";
    std::string_view group;
    for (const PageNumber& number : kPageNumbers) {
        // A group's rows must stand together in the table: a group resumed later would repeat its
        // key, and JSON.parse keeps only the last.
        if (number.group != group) {
            if (!group.empty()) json += "},";
            group = number.group;
            json += "\"" + std::string(group) + "\":{";
        } else {
            json += ",";
        }
        json += "\"" + std::string(number.name) + "\":" + std::to_string(number.value);
    }
    return json + "}}";
}

}  // namespace

void HandNumbersToPage() {
    ampliq_hand_numbers(NumbersAsJson().c_str());
}

}  // namespace ampliq::platform::dom
