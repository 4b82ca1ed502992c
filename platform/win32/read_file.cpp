// Reading a regular file on Win32.
#include <algorithm>

#include "platform/common/backend.h"
#include "platform/win32/text.h"
#include "platform/win32/windows_api.h"

namespace ampliq::platform {

std::optional<std::string> ReadRegularFile(const std::string& fileName, std::size_t maxBytes) {
    // A directory does not open without FILE_FLAG_BACKUP_SEMANTICS; pipes,
    // consoles and devices do, and are told apart by what was opened.
    const HANDLE file = ::CreateFileW(WideFromUtf8(fileName).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    std::optional<std::string> bytes;
    if (::GetFileType(file) == FILE_TYPE_DISK && ::GetFileInformationByHandle(file, &info) &&
        !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        bytes.emplace();
        char chunk[16384];
        while (bytes->size() < maxBytes) {
            const auto wanted =
                static_cast<::DWORD>(std::min(sizeof chunk, maxBytes - bytes->size()));
            ::DWORD read = 0;
            if (!::ReadFile(file, chunk, wanted, &read, nullptr)) bytes.reset();
            if (!bytes || read == 0) break;
            bytes->append(chunk, read);
        }
    }
    ::CloseHandle(file);
    return bytes;
}

}  // namespace ampliq::platform
