// The crafted help files that bench/help_files.py writes at build time, read
// back for the help benchmarks: each file's name and its decoded text.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/help/decode.h"

namespace ampliq::bench {

struct HelpFile {
    std::string name;
    std::u16string text;
};

inline std::u16string ReadHelpFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    return platform::DecodeHelpFile(bytes);
}

// The real help file first, then the crafted ones by name.
inline std::vector<HelpFile> HelpFiles() {
    std::vector<HelpFile> files = {{"ampliq.html", ReadHelpFile(AMPLIQ_HELP_FILE)}};
    std::vector<std::filesystem::path> crafted;
    for (const auto& entry : std::filesystem::directory_iterator(AMPLIQ_HELP_FILES)) {
        crafted.push_back(entry.path());
    }
    std::sort(crafted.begin(), crafted.end());
    for (const auto& path : crafted) {
        files.push_back({path.stem().string(), ReadHelpFile(path)});
    }
    return files;
}

}  // namespace ampliq::bench
