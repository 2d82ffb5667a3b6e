// SPDX-License-Identifier: MIT
#include "system/ReadAll.h"

#include "system/OwnedFd.h"
#include "system/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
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

Result ReadWholeFile(const std::string& hostPath, std::string& text) {
    text.clear();
    const OwnedFd fd(OpenRegularFile(hostPath.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0)
        return Result::FromErrno(Step::Open);
    if (const int error = ReadAll(fd.Get(), text); error != 0)
        return Result::Failed(Step::Read, error);
    return Result();
}

} // namespace swh
