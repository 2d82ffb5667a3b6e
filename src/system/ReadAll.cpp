// SPDX-License-Identifier: MIT
#include "system/ReadAll.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace swh {

int ReadAll(int fd, std::string& text) {
    text.clear();
    // Room for the whole of a regular file at once; one still growing is read to its end all the
    // same.
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        text.reserve(static_cast<std::size_t>(st.st_size));
    char chunk[65536];
    for (off_t offset = 0;;) {
        const ssize_t got = ::pread(fd, chunk, sizeof chunk, offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            return 0;
        text.append(chunk, static_cast<std::size_t>(got));
        offset += got;
    }
}

} // namespace swh
