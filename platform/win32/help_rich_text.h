// The help window's text: a read-only rich edit control showing the help
// model as RTF, and the places in it that the window goes to. Private to platform/win32/ and its
// tests.
#pragma once

#include <cstddef>
#include <optional>

#include "platform/help/rtf.h"
#include "platform/win32/windows_api.h"

namespace ampliq::platform {

// A read-only rich edit control, child `id` of `parent`; null when the
// system has none.
HWND CreateHelpText(HWND parent, int id);

// The model as RTF in the control's font, its tables' columns measured in it.
HelpRtf HelpRtfFor(HWND text, const HelpModel& model);

// Puts the RTF in the control.
void ShowHelpRtf(HWND text, const HelpRtf& rtf);

// Room after the text's end as high as the view, so that the last topic
// too can be scrolled to the top; again whenever the view's height changes.
void LeaveRoomAtEnd(HWND text);

// The line holding `position` at the top of the view, the caret at it.
void ScrollToPosition(HWND text, std::size_t position);

// The character under `point` (client coordinates), if any.
std::optional<std::size_t> PositionAt(HWND text, ::POINT point);

// The position of the first character in view.
std::size_t TopPosition(HWND text);

}  // namespace ampliq::platform
