// ampliq-cli: the calculator from the command line and in batch.
#include <unistd.h>

#include <span>

#include "cli/command_line.h"

int main(int argc, char** argv) {
    const std::span<const char* const> arguments(argv + 1, argc > 0 ? argc - 1 : 0);
    return ampliq::cli::RunCommandLine(arguments, STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO);
}
