#include "platform/help_file.h"

#include <array>

#include "platform/common/backend.h"
#include "platform/help.h"
#include "platform/help/decode.h"
#include "platform/help/file_check.h"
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
    const std::string_view trimmed = path.substr(0, path.find_last_not_of(kSeparators) + 1);
    if (trimmed.empty()) return path.substr(0, 1);
    const std::size_t cut = trimmed.find_last_of(kSeparators);
    return cut == std::string_view::npos ? std::string_view() : trimmed.substr(0, cut + 1);
}

struct OpenedFile {
    std::string path;
    std::string bytes;
};

// The first place the help file is looked for that opens as a regular file,
// with at most `maxBytes` of it.
std::optional<OpenedFile> OpenHelpFile(std::string_view fileName, std::string_view executablePath,
                                       std::string_view applicationName, std::size_t maxBytes) {
    if (fileName.empty()) return std::nullopt;
    std::array<std::string, 2> places = {std::string(fileName)};
    if (!executablePath.empty() && !applicationName.empty()) {
        const std::string_view baseName = fileName.substr(fileName.find_last_of(kSeparators) + 1);
        places[1] = std::string(FolderOf(FolderOf(executablePath))) + "share/" +
                    std::string(applicationName) + '/' + std::string(baseName);
    }
    for (std::string& place : places) {
        if (place.empty()) continue;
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
    std::optional<OpenedFile> file = OpenHelpFile(fileName, executablePath, applicationName, 0);
    return file ? std::move(file->path) : std::string();
}

std::optional<std::u16string> LoadHelpFile(std::string_view fileName,
                                           std::string_view executablePath,
                                           std::string_view applicationName) {
    const std::optional<OpenedFile> file =
        OpenHelpFile(fileName, executablePath, applicationName, kMaxHelpFileBytes + 1);
    if (!file || file->bytes.size() > kMaxHelpFileBytes) return std::nullopt;
    std::u16string text = DecodeHelpFile(file->bytes);
    if (CheckHelpFile(text) != HelpFileFault::kNone) return std::nullopt;
    return text;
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
