// The help engine's check of a help file, on any text: it must answer without
// crashing, reading out of bounds or taking long. The input
// is read as UTF-16, the form the engine checks after decoding the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/help/file_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::u16string text(size / 2, u'\0');
    std::memcpy(text.data(), data, text.size() * 2);
    const auto fault = ampliq::platform::CheckHelpFile(text);
    if (fault < ampliq::platform::HelpFileFault::kNone ||
        fault > ampliq::platform::HelpFileFault::kTooManyCells) {
        std::abort();
    }
    return 0;
}
