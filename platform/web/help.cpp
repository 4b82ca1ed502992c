// The help engine on the page: the help model shown as HTML of our own
// making (every text escaped, no markup of the file's) in a help window of
// the page, placed by the framework's rule beside the calculator.
#include <optional>
#include <string>
#include <vector>

#include "platform/common/backend.h"
#include "platform/help/history.h"
#include "platform/help/html.h"
#include "platform/help/model.h"
#include "platform/rules/shown_text.h"
#include "platform/rules/window_place.h"
#include "platform/web/dom.h"
#include "platform/web/page_numbers.h"
#include "platform/web/window_state.h"
#include "text/utf16.h"

namespace ampliq::platform {
namespace {

RECT RectOf(const dom::Rect& r) {
    return {r.left, r.top, r.left + r.width, r.top + r.height};
}

// The frames of the program's windows that are shown, and the controls in
// them that must stay in sight: what a user reads or works (a picture may be
// covered), and of those what the user works.
void ShownWindows(std::optional<RECT>& beside, std::vector<RECT>& keep, std::vector<RECT>& worked) {
    for (int handle = 1; handle <= dom::LastHandle(); ++handle) {
        CWnd* wnd = WindowFromHandle(handle);
        if (wnd == nullptr || !dom::Shown(handle)) continue;
        const RECT frame = RectOf(dom::Frame(handle));
        beside = beside ? Bounding(*beside, frame) : frame;
        const WindowState& state = WindowState::Of(*wnd);
        for (std::size_t i = 0; i < state.controls.size(); ++i) {
            const WindowCore::Control& control = state.controls[i];
            const int index = static_cast<int>(i);
            if (MustStayInSight(control.kind, dom::Visible(handle, index),
                                !ShownText(control.kind, control.style, control.text).empty())) {
                const RECT at = RectOf(dom::ControlFrame(handle, index));
                keep.push_back(at);
                if (IsWorked(control.kind)) worked.push_back(at);
            }
        }
    }
}

// The places the reader left: the text's scroll offsets.
HelpHistory<int>& History() {
    static HelpHistory<int> history;
    return history;
}

}  // namespace

void HandleHelpEvent(int code, int target, int here) {
    HelpHistory<int>& history = History();
    std::optional<int> to;
    if (code == dom::kHelpGo) {
        history.Went(here, target != here);
        to = target;
    } else {
        to = code == dom::kHelpBack ? history.Back(here) : history.Forward(here);
    }
    dom::HelpScroll(to ? *to : -1, history.CanGoBack(), history.CanGoForward());
}

void CloseHelpWindow() {
    dom::CloseHelp();
}

bool ShowHelpModel(CWnd* pOwner, const HelpModel& model, const std::string& topic) {
    const std::string title = text::Utf8FromUtf16(model.title);
    std::vector<std::string> pictures;
    for (const HelpPicture& picture : model.pictures) pictures.push_back(picture.png);

    std::optional<RECT> beside;
    std::vector<RECT> keep, worked;
    ShownWindows(beside, keep, worked);
    int chromeHeight = 0, chromeWidth = 0;
    dom::HelpChrome(chromeHeight, chromeWidth);
    const RECT area = RectOf(dom::Screen());
    const RECT frame = PlacedBeside(
        beside, kHelpWindowWidth + chromeWidth, kHelpWindowHeight + chromeHeight,
        kHelpWindowMinWidth + chromeWidth, kHelpWindowMinHeight + chromeHeight, area, keep, worked);
    const int owner = pOwner ? WindowState::Of(*pOwner).handle : 0;
    // A new document: its first topic is no step to go back from.
    History().Clear();
    History().Went(0, false);
    dom::ShowHelp(HelpHtml(model), title, topic, pictures,
                  {frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top},
                  owner);
    return true;
}

}  // namespace ampliq::platform
