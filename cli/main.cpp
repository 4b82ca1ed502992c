// ampliq-cli: the calculator from the command line and in batch.
#include <cwchar>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "cli/command_line.h"
#include "cli/stream_io.h"

namespace {

int Run(std::span<const char* const> arguments) {
    using namespace ampliq::cli;
    PrepareStandardStreams();
    return RunCommandLine(arguments, kStandardInput, kStandardOutput, kStandardError);
}

}  // namespace

#ifdef _WIN32
#include <windows.h>

// The arguments as typed, in UTF-8 as other systems pass them: the code
// page's argv would turn a minus sign into a hyphen and Greek letters into
// Latin ones.
int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> texts;
    for (int i = 1; i < argc; ++i) {
        const int wide = static_cast<int>(std::wcslen(argv[i]));
        std::string text(static_cast<std::size_t>(WideCharToMultiByte(
                             CP_UTF8, 0, argv[i], wide, nullptr, 0, nullptr, nullptr)),
                         '\0');
        WideCharToMultiByte(CP_UTF8, 0, argv[i], wide, text.data(), static_cast<int>(text.size()),
                            nullptr, nullptr);
        texts.push_back(std::move(text));
    }
    std::vector<const char*> arguments;
    for (const std::string& text : texts) arguments.push_back(text.c_str());
    return Run(arguments);
}
#else
int main(int argc, char** argv) {
    return Run(std::span<const char* const>(argv + 1, argc > 0 ? argc - 1 : 0));
}
#endif
