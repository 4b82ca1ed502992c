// The ampliq program: its one application object, and the entry through the
// framework's start-up with the program's own resources.

#include <ampliq/version.h>

#include <cstdio>
#include <cstring>

#include "platform/framework.h"
#include "res/program_resources.h"
#include "ui/level_calc_app.h"

ampliq::CLevelCalcApp theApp;

namespace {

constexpr const char* kHelp =
    "Usage: ampliq [--help | --version]\n"
    "Opens the Ampliq calculator window for the signal levels across one\n"
    "amplifier stage; it needs a display. Other arguments are ignored.\n"
    "ampliq-cli is the same calculator on the command line.\n";

}  // namespace

int main(int argc, char* argv[]) {
    // Both answer before the window system starts, so also without a display.
    if (argc > 1 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("ampliq %s\n", AMPLIQ_VERSION);
        return 0;
    }
    ampliq::platform::AfxSetResourceSet(ampliq::res::ProgramResources());
    return ampliq::platform::AfxWinMain(argc, argv);
}
