#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "cli/stream_io.h"

namespace ampliq::cli {

void PrepareStandardStreams() {
    // Text mode would turn each "\n" written into "\r\n" and drop the "\r"
    // of a read one: the answers would differ from other systems' bytes.
    for (int fd : {kStandardInput, kStandardOutput, kStandardError}) _setmode(fd, _O_BINARY);
}

std::ptrdiff_t ReadSome(int fd, char* buffer, std::size_t size) {
    const unsigned count = static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX));
    for (;;) {
        const int read = _read(fd, buffer, count);
        if (read >= 0) return read;
        if (errno != EINTR) return -1;
    }
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const unsigned count = static_cast<unsigned>(std::min<std::size_t>(bytes.size(), INT_MAX));
        const int written = _write(fd, bytes.data(), count);
        if (written < 0) {
            if (errno == EINTR) continue;
            // A pipe whose reader has gone (ERROR_NO_DATA on Windows,
            // ERROR_PIPE_NOT_CONNECTED under Wine): the runtime says EINVAL,
            // where other systems (and the README) say EPIPE.
            const DWORD error = GetLastError();
            if (error == ERROR_NO_DATA || error == ERROR_PIPE_NOT_CONNECTED ||
                error == ERROR_BROKEN_PIPE)
                errno = EPIPE;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool InputWaiting(int fd) {
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    if (handle == INVALID_HANDLE_VALUE) return true;  // the read will say what is wrong
    switch (GetFileType(handle)) {
        case FILE_TYPE_PIPE: {
            DWORD available = 0;
            // Unsure (a pipe whose writer has gone, or one that Wine cannot
            // peek at): answer first, as a reader on the other end may be
            // waiting for this answer before it writes the next line.
            if (!PeekNamedPipe(handle, nullptr, 0, nullptr, &available, nullptr)) return false;
            return available > 0;
        }
        case FILE_TYPE_DISK:
            return true;
        default:
            // A console: answer before waiting for the next line.
            return false;
    }
}

}  // namespace ampliq::cli
