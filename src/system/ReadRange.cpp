// SPDX-License-Identifier: MIT
#include "system/ReadRange.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace swh {

int ReadRange(int fd, std::uint64_t offset, std::size_t length, std::string& text) {
    // Read straight into the string: the caller bounds `length`.
    text.resize(length);
    std::size_t got = 0;
    while (got < length) {
        const ssize_t n =
            ::pread(fd, text.data() + got, length - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            text.clear();
            return error;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    text.resize(got);
    return 0;
}

int ReadTail(int fd, std::size_t maxBytes, std::string& text, std::uint64_t& start) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        text.clear();
        return errno;
    }
    const auto size = static_cast<std::uint64_t>(st.st_size > 0 ? st.st_size : 0);
    start = size > maxBytes ? size - maxBytes : 0;
    // The file as it stood: what is written meanwhile is left for the next reading.
    return ReadRange(fd, start, static_cast<std::size_t>(size - start), text);
}

} // namespace swh
