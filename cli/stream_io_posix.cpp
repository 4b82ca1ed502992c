/*
 * Input and output over read, write and poll, for blocking and non-blocking descriptors alike.
 * ReadSome and WriteAll try the call first, sleep in WaitUntilReady only when it would block, then
 * try again. PrepareStandardStreams has to run before the first write to a pipe that may be
 * closed.
 */
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "cli/stream_io.h"

namespace ampliq::cli {
namespace {

// Blocks until a non-blocking `fd` is ready for `events` (POLLIN, POLLOUT).
void WaitUntilReady(int fd, short events) {
    // The result of poll is not needed: if a signal cuts the wait short, the caller's loop tries
    // again and comes back here if need be.
    pollfd ready{.fd = fd, .events = events, .revents = 0};
    ::poll(&ready, 1, -1);
}

}  // namespace

void PrepareStandardStreams() {
    // Without this a closed pipe (`| head`) ends the program by SIGPIPE.
    ::signal(SIGPIPE, SIG_IGN);
}

std::ptrdiff_t ReadSome(int fd, char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t count = ::read(fd, buffer, size);
        if (count >= 0) return count;
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return -1;
        WaitUntilReady(fd, POLLIN);
    }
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
    // A hangup or an error also makes poll return 1, and counts as waiting because the read then
    // has something to report.
    return result > 0;
}

}  // namespace ampliq::cli
