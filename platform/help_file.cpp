#include "platform/help_file.h"

#include <array>

#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#endif

#include "platform/common/backend.h"
#include "platform/help.h"
#include "platform/help/budget.h"
#include "platform/help/decode.h"
#include "platform/win_app.h"
#include "text/latin1.h"

namespace ampliq::platform {
namespace {

#ifdef _WIN32
constexpr std::string_view kSeparators = "/\\";
#else
constexpr std::string_view kSeparators = "/";
#endif

// The folder that holds `path`, with its separator: "/opt/x/bin/prog" gives
// "/opt/x/bin/", and "/opt/x/bin/" gives "/opt/x/", as "/opt/x/bin/.." names
// it. The root is its own folder.
std::string_view FolderOf(std::string_view path) {
    // For a path of separators only, npos + 1 wraps to 0 and nothing is left; the next line then
    // returns the first separator as the root.
    const std::string_view trimmed = path.substr(0, path.find_last_not_of(kSeparators) + 1);
    if (trimmed.empty()) return path.substr(0, 1);
    const std::size_t cut = trimmed.find_last_of(kSeparators);
    // A view into `path`, valid only as long as the caller's string. A bare "prog" gives an empty
    // one.
    return cut == std::string_view::npos ? std::string_view() : trimmed.substr(0, cut + 1);
}

// The installed copy of `fileName`: share/<applicationName>/<its name> in
// the prefix of a program installed as <prefix>/bin/<program>; "" for a
// program anywhere else, which may have been unpacked where anyone can
// make a share folder beside it. Windows programs keep their help beside
// them.
std::string InstalledCopy(std::string_view fileName, std::string_view executablePath,
                          std::string_view applicationName) {
#ifdef _WIN32
    constexpr bool kInstalledCopies = false;
#else
    constexpr bool kInstalledCopies = true;
#endif
    if (!kInstalledCopies || executablePath.empty() || applicationName.empty()) return {};
    const std::string_view folder = FolderOf(executablePath);
    const std::string_view trimmed = folder.substr(0, folder.find_last_not_of(kSeparators) + 1);
    if (trimmed.substr(trimmed.find_last_of(kSeparators) + 1) != "bin") return {};
    const std::string_view baseName = fileName.substr(fileName.find_last_of(kSeparators) + 1);
    return std::string(FolderOf(folder)) + "share/" + std::string(applicationName) + '/' +
           std::string(baseName);
}

#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
// Whether a user other than us and root could write `path` or put another
// file in its place: it and every folder above it must be ours or root's,
// and none writable by its group or others, unless a folder is sticky
// (/tmp), where only an entry's owner may replace it, and that owner is
// checked next.
bool OthersMayWrite(const std::string& path) {
    char* const real = ::realpath(path.c_str(), nullptr);
    if (real == nullptr) return true;
    std::string at = real;
    std::free(real);
    const uid_t me = ::geteuid();
    while (true) {
        struct stat info {};
        if (::stat(at.c_str(), &info) != 0) return true;
        if (info.st_uid != 0 && info.st_uid != me) return true;
        const bool sticky = S_ISDIR(info.st_mode) && (info.st_mode & S_ISVTX) != 0;
        if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0 && !sticky) return true;
        if (at == "/") return false;
        const std::size_t cut = at.find_last_of('/');
        at.resize(cut == 0 ? 1 : cut);
    }
}
#else
// Windows guards the program's folder with its access lists; the page has
// one user.
bool OthersMayWrite(const std::string&) {
    return false;
}
#endif

struct OpenedFile {
    std::string path;
    std::string bytes;
};

// The first place the help file is looked for that opens as a regular file
// where no other user can write, with at most `maxBytes` of it.
std::optional<OpenedFile> OpenHelpFile(std::string_view fileName, std::string_view executablePath,
                                       std::string_view applicationName, std::size_t maxBytes) {
    if (fileName.empty()) return std::nullopt;
    std::array<std::string, 2> places = {std::string(fileName),
                                         InstalledCopy(fileName, executablePath, applicationName)};
    for (std::string& place : places) {
        if (place.empty() || OthersMayWrite(place)) continue;
        if (std::optional<std::string> bytes = ReadRegularFile(place, maxBytes)) {
            return OpenedFile{std::move(place), std::move(*bytes)};
        }
    }
    return std::nullopt;
}

// The running program's name as a file name.
std::string ApplicationFileName() {
    const CWinApp* app = AfxGetApp();
    return app != nullptr && app->m_pszAppName != nullptr ? text::Utf8FromLatin1(app->m_pszAppName)
                                                          : std::string();
}

}  // namespace

std::string FindHelpFile(std::string_view fileName, std::string_view executablePath,
                         std::string_view applicationName) {
    // A limit of 0 bytes: only whether the file opens matters here.
    std::optional<OpenedFile> file = OpenHelpFile(fileName, executablePath, applicationName, 0);
    return file ? std::move(file->path) : std::string();
}

std::optional<std::u16string> LoadHelpFile(std::string_view fileName,
                                           std::string_view executablePath,
                                           std::string_view applicationName) {
    const std::optional<OpenedFile> file =
        OpenHelpFile(fileName, executablePath, applicationName, kMaxHelpFileBytes + 1);
    if (!file || file->bytes.size() > kMaxHelpFileBytes) return std::nullopt;
    return DecodeHelpFile(file->bytes);
}

std::optional<std::u16string> LoadHelpFile(const char* lpszHelp) {
    return LoadHelpFile(lpszHelp != nullptr ? lpszHelp : "", ExecutablePath(),
                        ApplicationFileName());
}

std::string FindHelpFile(const char* lpszHelp) {
    return FindHelpFile(lpszHelp != nullptr ? lpszHelp : "", ExecutablePath(),
                        ApplicationFileName());
}

}  // namespace ampliq::platform
