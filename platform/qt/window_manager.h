// What the desktop's window manager does for the framework's windows: the
// frame it draws around a top-level window, known before the window is first
// shown, which windows it keeps off the taskbar, and its own interactive
// move from the keyboard. Without a window manager there is no frame and no
// move of its own. Private to platform/.
#pragma once

#include <QMargins>
#include <QRect>

#include "platform/win_defs.h"

class QWidget;

namespace ampliq::platform {

// A rectangle of the screen as the framework's placement rules take it.
inline RECT RectOf(const QRect& r) {
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// The frame around a top-level window, left, top, right and bottom. For a
// window not shown yet the window manager is asked what it will draw.
QMargins WindowFrame(QWidget* window);

// Asks the window manager to leave a window not shown yet out of the
// taskbar and the pager, as an owned window of the classic platform is.
void KeepOffTaskbar(QWidget* window);

// Hands a move of the window to the window manager, driven by the keyboard
// (the arrow keys, Enter, Escape) as a move from the system menu is; false
// when no window manager offers one.
bool StartWindowManagerKeyboardMove(QWidget* window);

// Under Wayland, hands the move to the compositor's interactive move (it
// follows the pointer); false elsewhere or when the compositor refuses.
bool StartCompositorMove(QWidget* window);

}  // namespace ampliq::platform
