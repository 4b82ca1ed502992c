// Plain file-descriptor input and output for ampliq-cli, which does its own
// buffering so that batch answers stream at full speed. One implementation
// per system: stream_io_posix.cpp, stream_io_win32.cpp.
#pragma once

#include <cstddef>
#include <string_view>

namespace ampliq::cli {

inline constexpr int kStandardInput = 0;
inline constexpr int kStandardOutput = 1;
inline constexpr int kStandardError = 2;

// Readies the standard streams for a filter: bytes pass unchanged, and a
// reader that goes away makes a write fail (reported, exit 1) instead of
// ending the program unannounced.
void PrepareStandardStreams();

// Reads at most `size` bytes, waiting for them if need be, retrying
// interruptions. The count read, 0 at the end of input, -1 on failure (errno
// tells which).
std::ptrdiff_t ReadSome(int fd, char* buffer, std::size_t size);

// Writes all of `bytes` (UTF-8 where it is text), retrying short writes
// and interruptions. False on any other failure (errno tells which). A
// Windows console gets the characters through the wide console call; a
// pipe or file gets the bytes.
bool WriteAll(int fd, std::string_view bytes);

// True when reading `fd` would not block: data or end of input is there.
bool InputWaiting(int fd);

}  // namespace ampliq::cli
