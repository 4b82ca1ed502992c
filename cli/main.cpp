// ampliq-cli: the calculator from the command line and in batch.
#include <cwchar>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/stream_io.h"
#include "text/latin1.h"

namespace {

// `texts` in ISO 8859-1, as the window's fields hold them.
int Run(const std::vector<std::string>& texts) {
    using namespace ampliq::cli;
    std::vector<const char*> arguments;
    for (const std::string& text : texts) arguments.push_back(text.c_str());
    PrepareStandardStreams();
    return RunCommandLine(arguments, kStandardInput, kStandardOutput, kStandardError);
}

}  // namespace

#ifdef _WIN32
#include <windows.h>

// The arguments as typed, in Unicode, brought down as the window's texts
// are: the code page's argv would turn a minus sign into a hyphen and Greek
// letters into Latin ones.
int wmain(int argc, wchar_t** argv) {
    static_assert(sizeof(wchar_t) == sizeof(char16_t));
    std::vector<std::string> texts;
    for (int i = 1; i < argc; ++i) {
        texts.push_back(ampliq::text::Latin1FromUtf16(
            {reinterpret_cast<const char16_t*>(argv[i]), std::wcslen(argv[i])}));
    }
    return Run(texts);
}
#else
int main(int argc, char** argv) {
    std::vector<std::string> texts;
    for (int i = 1; i < argc; ++i) texts.push_back(ampliq::cli::ArgumentFromUtf8(argv[i]));
    return Run(texts);
}
#endif
