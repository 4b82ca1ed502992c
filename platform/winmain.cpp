/*
 * Hands the command line to AfxWinMain and returns its result as exit code.
 */
#include "platform/win_app.h"

int main(int argc, char* argv[]) {
    return ampliq::platform::AfxWinMain(argc, argv);
}
