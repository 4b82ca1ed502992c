// The page's side of windows and controls, called from C++: each function
// is a thin call into dom.js. Texts cross as UTF-8 (the framework's
// ISO 8859-1 converted on the way). Private to platform/web/.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rules/stacked_layout.h"
#include "platform/win_defs.h"
#include "platform/wnd.h"

namespace ampliq::platform::dom {

struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
};

// An event of the user's, queued by the page.
struct Event {
    enum Type {
        kNone,
        kKey,
        kClick,
        kFocus,
        kMenu,
        kSysCommand,
        kBox,
        kActivate,
        kRefocus,
        kHelp,
        kScreen,  // the viewport changed: a resize, a rotation or a zoom
    };
    Type type = kNone;
    int handle = 0;
    int index = -1;  // control, for keys, clicks and focus
    int code = 0;    // key (page_numbers.h), command or button number
    int character = 0;
    bool shift = false, control = false, alt = false;
    // Where a menu opens (-1 for under the caption); for the help window's
    // kHelp, code 0 (go to x), 1 (Back) or 2 (Forward) from the scroll y.
    int x = -1, y = -1;
};

// Waits (the program's stack unwinds to the browser meanwhile) for the next
// event and takes it.
Event NextEvent();

int NewHandle();
// The last number NewHandle gave.
int LastHandle();
Rect Screen();
// Pixels per dialog unit for a CSS font: the average width of the Latin
// letters and the line height.
void FontUnits(const std::string& cssFont, int& averageWidth, int& height);

// The caption and control texts are the template's, UTF-8 already.
void CreateWindow(int handle, int owner, std::string_view caption, int width, int height,
                  const std::string& cssFont);
int AddControl(int handle, int kind, std::string_view text, std::uint32_t style, int x, int y,
               int width, int height);
void SetImage(int handle, int index, std::span<const unsigned char> png,
              std::span<const unsigned char> png2x);
void SetIcon(int handle, std::span<const unsigned char> png);
// Where each control stands when the page lays the window out for a narrow
// screen.
void SetStacked(int handle, const StackedLayout& layout);
void Place(int handle, int left, int top);
// Whether the user has dragged the window since it was placed.
bool MovedByUser(int handle);
void Show(int handle);
bool Shown(int handle);
Rect Frame(int handle);
int CaptionHeight(int handle);
Rect ControlFrame(int handle, int index);
void Hide(int handle);
void Destroy(int handle);
void SetEnabled(int handle, bool enabled);
void Activate(int handle);
int ActiveWindow();
void SetCaption(int handle, std::string_view text);
std::string Text(int handle, int index);  // ISO 8859-1
void SetText(int handle, int index, std::string_view text);
bool Visible(int handle, int index);
bool Enabled(int handle, int index);
void Focus(int handle, int index);
int FocusedControl(int handle);
void SetDefaultLook(int handle, int index);
void SetHints(int handle, int index, std::string_view name, std::string_view description,
              std::string_view tip);
void SetLabel(int handle, int index, std::string_view label);
void OpenMenu(int handle, const std::vector<CMenu::Item>& items, int x, int y);
void MessageBox(int handle, int owner, std::string_view caption, std::string_view text, UINT type);
void ShowHelp(const std::string& html, std::string_view title, std::string_view topic,
              const std::vector<std::string>& pictures, const Rect& frame, int owner);
void CloseHelp();
void PlaceHelp(int left, int top);
// Scrolls the help text to `offset` (unless negative) and enables Back and
// Forward.
void HelpScroll(int offset, bool canGoBack, bool canGoForward);
Rect HelpFrame();
// The help window's frame around its text: height, width.
void HelpChrome(int& height, int& width);
void Ended(int exitCode);

}  // namespace ampliq::platform::dom
