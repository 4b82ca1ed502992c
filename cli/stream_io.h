// Plain file-descriptor output and input readiness for ampliq-cli, which
// does its own buffering so that batch answers stream at full speed.
#pragma once

#include <string_view>

namespace ampliq::cli {

// Blocks until a non-blocking `fd` is ready for `events` (POLLIN, POLLOUT).
void WaitUntilReady(int fd, short events);

// Writes all of `bytes`, retrying short writes and interruptions. False on
// any other failure (errno tells which).
bool WriteAll(int fd, std::string_view bytes);

// True when reading `fd` would not block: data or end of input is there.
bool InputWaiting(int fd);

}  // namespace ampliq::cli
