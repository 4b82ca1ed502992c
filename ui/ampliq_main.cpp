// The ampliq program: its one application object, and the entry through the
// framework's start-up with the program's own resources.

#include "platform/framework.h"
#include "res/program_resources.h"
#include "ui/level_calc_app.h"

ampliq::CLevelCalcApp theApp;

int main(int argc, char* argv[]) {
    ampliq::platform::AfxSetResourceSet(ampliq::res::ProgramResources());
    return ampliq::platform::AfxWinMain(argc, argv);
}
