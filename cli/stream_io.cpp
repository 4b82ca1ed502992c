/*
 * Writes whole buffers to a descriptor and asks, without waiting, whether input is there; when a
 * non-blocking descriptor is full, the write sleeps in poll and is then tried again.
 */
#include "cli/stream_io.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace ampliq::cli {

void WaitUntilReady(int fd, short events) {
    pollfd ready{.fd = fd, .events = events, .revents = 0};
    ::poll(&ready, 1, -1);
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                WaitUntilReady(fd, POLLOUT);
                continue;
            }
            return false;
        }
        // A short write leaves the unsent tail in bytes, and the next turn goes on from there.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool InputWaiting(int fd) {
    pollfd ready{.fd = fd, .events = POLLIN, .revents = 0};
    int result;
    do {
        result = ::poll(&ready, 1, 0);
    } while (result < 0 && errno == EINTR);
    return result > 0;
}

}  // namespace ampliq::cli
