// The help engine's window on Win32: the help model as formatted text in a
// rich edit control, with Contents, Back, Forward, Find and Print, scrolled
// to the topic asked for. Private to platform/win32/ and its tests.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/help/model.h"
#include "platform/win32/windows_api.h"

namespace ampliq::platform {

// Shows the model (title as the caption) at the anchor `topic` (its top for
// none); opens the window beside `beside` when it is not open yet, else
// brings it to the front, keeping its history when the model is the one
// shown. FALSE when the window cannot be made.
BOOL ShowHelpWindow(const std::wstring& title, const HelpModel& model, std::u16string_view topic,
                    HWND beside);
// The window, or null when it is not open.
HWND HelpWindowHandle();
// Its text, its find bar's text box and its find bar's status, or null.
HWND HelpTextHandle();
HWND HelpFindBoxHandle();
HWND HelpFindStatusHandle();
// The characters of the topic in view, which Print prints.
std::pair<std::size_t, std::size_t> HelpTopicInView();
void CloseHelpWindow();

}  // namespace ampliq::platform
