// Reading a regular file on POSIX systems: the Qt backend's, and the page's own file system.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/common/backend.h"

namespace ampliq::platform {

std::optional<std::string> ReadRegularFile(const std::string& fileName, std::size_t maxBytes) {
    // Without O_NONBLOCK opening a fifo waits for a writer; with it, the open
    // returns at once and fstat tells what it is. Reads of a regular file
    // ignore the flag.
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info = {};
    std::optional<std::string> bytes;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        bytes.emplace();
        char chunk[16384];
        while (bytes->size() < maxBytes) {
            const ssize_t n = ::read(fd, chunk, std::min(sizeof chunk, maxBytes - bytes->size()));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) bytes.reset();
            if (n <= 0) break;
            bytes->append(chunk, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    return bytes;
}

}  // namespace ampliq::platform
