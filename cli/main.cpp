// ampliq-cli: the calculator from the command line and in batch.
#include <signal.h>
#include <unistd.h>

#include <span>

#include "cli/command_line.h"

int main(int argc, char** argv) {
    // A reader that goes away (`| head`) makes a write fail with EPIPE,
    // which is reported and exits 1 like any failed write, rather than
    // ending the program silently by the signal.
    ::signal(SIGPIPE, SIG_IGN);
    const std::span<const char* const> arguments(argv + 1, argc > 0 ? argc - 1 : 0);
    return ampliq::cli::RunCommandLine(arguments, STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO);
}
