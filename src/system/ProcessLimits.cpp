// SPDX-License-Identifier: MIT
#include "system/ProcessLimits.h"

#include <sys/resource.h>

namespace swh {

void RaiseOpenFileLimit() {
    struct rlimit limit {};
    // Only when the soft limit lies below the hard one; a failing setrlimit leaves the limit as it
    // was, unreported.
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

} // namespace swh
