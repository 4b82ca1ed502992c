/*
 * Probes by opening /dev/null the wanted number of times and closes each one again, so the answer
 * holds only for that moment and reserves nothing.
 */
#include "platform/qt/spare_descriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <vector>

namespace ampliq::platform {

bool HaveSpareDescriptors(int count) {
    std::vector<int> opened;
    for (int i = 0; i < count; ++i) {
        const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (fd < 0) break;
        opened.push_back(fd);
    }
    const bool spare = static_cast<int>(opened.size()) == count;
    for (int fd : opened) ::close(fd);
    return spare;
}

}  // namespace ampliq::platform
