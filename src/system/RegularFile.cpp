// SPDX-License-Identifier: MIT
#include "system/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace swh {

int OpenRegularFile(const char* hostPath, int flags, unsigned createMode) {
    // O_NONBLOCK keeps the open of a FIFO without a writer (or reader) from waiting.
    const int fd =
        ::open(hostPath, flags | O_NONBLOCK | O_CLOEXEC, static_cast<mode_t>(createMode));
    if (fd < 0)
        return -1;
    const auto fail = [fd](int error) {
        ::close(fd);
        errno = error;
        return -1;
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return fail(errno);
    if (!S_ISREG(st.st_mode))
        return fail(EINVAL);
    // O_NONBLOCK stays set: reads and writes of a regular file never wait on it anyway.
    return fd;
}

} // namespace swh
