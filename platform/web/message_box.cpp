// Message boxes on the page: a window of their own, modal over the owner,
// whose choice comes back as an event.
#include "platform/common/backend.h"
#include "platform/web/dom.h"
#include "platform/web/event_loop.h"
#include "platform/web/window_state.h"
#include "platform/win_app.h"

namespace ampliq::platform {

int RunMessageBox(CWnd* owner, const char* caption, const char* text, UINT type) {
    // An owner whose window is gone counts as none, so it is neither disabled nor activated below.
    if (owner && !owner->IsWindow()) owner = nullptr;
    const int handle = dom::NewHandle();
    const int ownerHandle = owner ? WindowState::Of(*owner).handle : 0;
    // An owner that is already disabled stays so afterwards.
    const bool disableOwner = owner && owner->IsWindowEnabled();
    if (disableOwner) owner->EnableWindow(FALSE);
    dom::MessageBox(handle, ownerHandle, caption, text, type);
    int chosen = 0;
    // Zero stands for no answer yet, so the loop ends only on a nonzero button code. Box events
    // for other handles are left to the loop.
    PumpUntil([&] { return chosen != 0; },
              [&](const dom::Event& event) {
                  if (event.type != dom::Event::kBox || event.handle != handle) return false;
                  chosen = event.code;
                  return true;
              });
    dom::Destroy(handle);
    // The owner's window may have gone during the loop. Enabling comes first, since
    // SetActiveWindow passes a disabled window's activation on to its modal popup.
    if (disableOwner && owner->IsWindow()) {
        owner->EnableWindow(TRUE);
        owner->SetActiveWindow();
    }
    return chosen;
}

int ShowOwnerlessMessageBox(const char* text, UINT type) {
    const CWinApp* app = AfxGetApp();
    return RunMessageBox(nullptr, app && app->m_pszAppName ? app->m_pszAppName : "", text, type);
}

}  // namespace ampliq::platform
