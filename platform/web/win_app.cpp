// Start-up, the message loop and the end of the program on the page. The
// program's stack waits in its loops while the browser runs (Asyncify);
// when the program ends the page says so.
#include "platform/win_app.h"

#include <memory>

#include "platform/common/backend.h"
#include "platform/web/dom.h"
#include "platform/web/page_numbers.h"
#include "platform/web/window_state.h"
#include "text/latin1.h"

namespace ampliq::platform {
namespace {

bool quitRequested = false;

}  // namespace

std::shared_ptr<void> StartWindowingSystem(int, char*[]) {
    quitRequested = false;
    dom::HandNumbersToPage();
    return std::make_shared<int>(0);
}

std::string ExecutablePath() {
    // The program's files (its help) are in the page's own file system.
    return "/ampliq";
}

void NameApplication(const char*) {}

std::string TextFromFileName(std::string_view fileName) {
    return text::Latin1FromUtf8(fileName);
}

void RunMessageLoop() {
    // Only dialogs run here, each in its own loop; with none left, the
    // program has nothing to wait for.
    quitRequested = true;
}

void PostQuit(int) {
    quitRequested = true;
}

void AfxWinTerm() {
    dom::CloseHelp();
    dom::Ended(0);
}

}  // namespace ampliq::platform
