// Whether the process may still open a few files: a window's first show can
// start a thread whose event loop needs descriptors, and GLib ends the
// program when it gets none. Qt backend (POSIX).
#pragma once

namespace ampliq::platform {

// True when `count` more descriptors could be opened now.
bool HaveSpareDescriptors(int count);

}  // namespace ampliq::platform
