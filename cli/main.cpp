// ampliq-cli: the calculator from the command line and in batch.
#include <span>

#include "cli/command_line.h"
#include "cli/stream_io.h"

int main(int argc, char** argv) {
    using namespace ampliq::cli;
    PrepareStandardStreams();
    const std::span<const char* const> arguments(argv + 1, argc > 0 ? argc - 1 : 0);
    return RunCommandLine(arguments, kStandardInput, kStandardOutput, kStandardError);
}
