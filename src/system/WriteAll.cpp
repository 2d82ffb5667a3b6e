// SPDX-License-Identifier: MIT
#include "system/WriteAll.h"

#include <cerrno>
#include <unistd.h>

namespace swh {

Result WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        // EINTR means nothing was written, so the same bytes are tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Result::FromErrno(Step::Write);
        // A zero return would otherwise loop forever, so it is reported as ENOSPC.
        if (n == 0)
            return Result::Failed(Step::Write, ENOSPC);
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

} // namespace swh
