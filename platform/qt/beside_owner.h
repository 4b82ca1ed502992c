// Where a secondary window opens (the help window, a message box): the
// framework's placement rule, fed with the window's own frame, the windows
// it must leave in sight (its owner, the windows over it that it owns, as the
// About box over the calculator, and the windows that own it) and their
// controls. Private to platform/.
#pragma once

#include <QSize>

class QWidget;

namespace ampliq::platform {

// Sizes and moves `window`, not shown yet, for a client area of `wanted`
// (shrunk where the screen is short of room, down to `minimum`) beside
// `owner` (null: centred on the primary screen).
void PlaceBesideOwner(QWidget* window, QSize wanted, QSize minimum, QWidget* owner);

// The help window, at its preferred size down to its least.
void PlaceHelpWindow(QWidget* help, QSize wanted, QWidget* owner);

}  // namespace ampliq::platform
