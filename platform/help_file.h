// The help file found and read, once for every backend: where WinHelp looks
// for it (help.h), each place opened once and the opened file checked to be
// a regular one, at most one byte past kMaxHelpFileBytes read, the bytes
// decoded by DecodeHelpFile. What the file may hold is the help model's
// budget, met while it is read. The backend only opens and reads (backend.h). File names
// are the system's, as the executable's path is given: UTF-8 on every
// backend. Private to platform/.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ampliq::platform {

// Where the help file `fileName` is read from: `fileName` itself when it
// opens as a regular file, else its installed copy, share/<applicationName>/
// <its file name> in the parent of the executable's folder, when that does
// and the executable's folder is a bin folder (an installed layout); "" when
// neither does. No installed copy is looked for without the executable's
// path or the application's name, nor on Windows, where the help is
// installed beside the program. On POSIX systems a place that a user other
// than the program's and root could write, or replace through a folder
// above it (one writable by its group or others, and not sticky), is passed
// over: such a file could be anyone's.
//
//   FindHelpFile("/opt/x/bin/C.HLP", "/opt/x/bin/c", "C")
//     ->  "/opt/x/bin/C.HLP"       when that is a regular file
//     ->  "/opt/x/share/C/C.HLP"   else when that is one
//     ->  ""                       else
//   FindHelpFile("/tmp/x/C.HLP", "/tmp/x/c", "C")
//     ->  "/tmp/x/C.HLP"           when that is one, else ""
std::string FindHelpFile(std::string_view fileName, std::string_view executablePath,
                         std::string_view applicationName);

// The text of the help file that FindHelpFile finds; nullopt when there is
// none, or it cannot be read or holds more than kMaxHelpFileBytes. A file
// that is found but refused is the answer: its installed copy is not tried
// then.
std::optional<std::u16string> LoadHelpFile(std::string_view fileName,
                                           std::string_view executablePath,
                                           std::string_view applicationName);

// LoadHelpFile for the running program: its executable and its application
// name. Null or "" finds nothing.
std::optional<std::u16string> LoadHelpFile(const char* lpszHelp);

}  // namespace ampliq::platform
