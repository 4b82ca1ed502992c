#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "cli/stream_io.h"
#include "text/utf16.h"

namespace ampliq::cli {

namespace {

// A console shows UTF-8 bytes through its code page (cmd's is not UTF-8
// unless chcp says so): it is given characters instead. False when `fd` is
// no console.
bool WriteConsoleText(int fd, std::string_view utf8, bool& written) {
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    DWORD mode = 0;
    if (handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode)) return false;
    std::u16string wide = text::Utf16FromUtf8(utf8);
    std::u16string_view rest(wide);
    written = true;
    while (!rest.empty()) {
        DWORD count = 0;
        DWORD size = static_cast<DWORD>(std::min<std::size_t>(rest.size(), 16 * 1024));
        // A surrogate pair goes in one call.
        if (size < rest.size() && rest[size - 1] >= 0xD800 && rest[size - 1] < 0xDC00) --size;
        if (!WriteConsoleW(handle, rest.data(), size, &count, nullptr) || count == 0) {
            written = false;
            errno = EIO;
            break;
        }
        rest.remove_prefix(count);
    }
    return true;
}

}  // namespace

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
    if (bool written = false; WriteConsoleText(fd, bytes, written)) return written;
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
