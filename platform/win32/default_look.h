// The default-button look that follows the focus in the framework's
// dialogs. Private to platform/win32/.
#pragma once

namespace ampliq::platform {

// From now on, on this thread, a push button of a framework dialog wears the
// default look (so that Enter presses it) whenever it takes the focus, by a
// click as by a key; when the focus goes to another control, the default
// command's button wears it again. Once per thread is enough.
void FollowFocusWithDefaultLook();

}  // namespace ampliq::platform
