// The help engine on the page: the help model shown as HTML of our own
// making (every text escaped, no markup of the file's) in a help window of
// the page, placed by the framework's rule beside the calculator.
#include "platform/help.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/help/history.h"
#include "platform/help/html.h"
#include "platform/help/model.h"
#include "platform/help_file.h"
#include "platform/text_latin1.h"
#include "platform/web/dom.h"
#include "platform/web/window_state.h"
#include "platform/win_app.h"
#include "platform/window_place.h"

namespace ampliq::platform {
namespace {

RECT RectOf(const dom::Rect& r) {
    return {r.left, r.top, r.left + r.width, r.top + r.height};
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string Utf8FromUtf16(std::u16string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        AppendUtf8(out, c);
    }
    return out;
}

// The frames of the program's windows that are shown, and the controls in
// them that must stay in sight: what a user reads or works (a picture may be
// covered).
void ShownWindows(std::optional<RECT>& beside, std::vector<RECT>& keep) {
    for (int handle = 1; handle <= dom::LastHandle(); ++handle) {
        CWnd* wnd = WindowFromHandle(handle);
        if (wnd == nullptr || !dom::Shown(handle)) continue;
        const RECT frame = RectOf(dom::Frame(handle));
        beside = beside ? Bounding(*beside, frame) : frame;
        const WindowState& state = WindowState::Of(*wnd);
        for (std::size_t i = 0; i < state.controls.size(); ++i) {
            const WindowState::Control& control = state.controls[i];
            if (control.kind == res::ControlKind::StaticIcon ||
                control.kind == res::ControlKind::StaticBitmap)
                continue;
            if (control.kind == res::ControlKind::StaticText && control.text.empty()) continue;
            keep.push_back(RectOf(dom::ControlFrame(handle, static_cast<int>(i))));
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
    if (code == 0) {
        history.Went(here, target != here);
        to = target;
    } else {
        to = code == 1 ? history.Back(here) : history.Forward(here);
    }
    dom::HelpScroll(to ? *to : -1, history.CanGoBack(), history.CanGoForward());
}

BOOL WinHelp(CWnd* pOwner, const char* lpszHelp, UINT uCommand, DWORD_PTR dwData) {
    if (uCommand == HELP_QUIT) {
        dom::CloseHelp();
        return TRUE;
    }
    if (uCommand != HELP_CONTEXT && uCommand != HELP_CONTENTS) return FALSE;

    const std::optional<std::u16string> html = LoadHelpFile(lpszHelp);
    if (!html) return FALSE;
    const HelpModelResult read = ReadHelpModel(*html);
    if (read.fault != HelpModelFault::kNone) return FALSE;

    std::string title = Utf8FromUtf16(read.model.title);
    if (title.empty()) {
        const CWinApp* app = AfxGetApp();
        title = Utf8FromLatin1(app && app->m_pszAppName ? app->m_pszAppName : "") + " Help";
    }
    std::vector<std::string> pictures;
    for (const HelpPicture& picture : read.model.pictures) pictures.push_back(picture.png);

    std::optional<RECT> beside;
    std::vector<RECT> keep;
    ShownWindows(beside, keep);
    int chromeHeight = 0, chromeWidth = 0;
    dom::HelpChrome(chromeHeight, chromeWidth);
    const RECT area = RectOf(dom::Screen());
    const RECT frame = PlacedBeside(
        beside, kHelpWindowWidth + chromeWidth, kHelpWindowHeight + chromeHeight,
        kHelpWindowMinWidth + chromeWidth, kHelpWindowMinHeight + chromeHeight, area, keep);
    const std::string topic = uCommand == HELP_CONTEXT ? std::to_string(dwData) : std::string();
    const int owner = pOwner ? WindowState::Of(*pOwner).handle : 0;
    // A new document: its first topic is no step to go back from.
    History().Clear();
    History().Went(0, false);
    dom::ShowHelp(HelpHtml(read.model), title, topic, pictures,
                  {frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top},
                  owner);
    return TRUE;
}

}  // namespace ampliq::platform
