// SPDX-License-Identifier: MIT
#pragma once
// The user's target locks: lock files in the user's own lock folder (desktop/UserLockFolder.h),
// shared by every copy of the program the user runs.
#include "core/cleaning/TargetLocks.h"

namespace swh {

class UserTargetLocks : public TargetLocks {
public:
    FileLock Lock(std::uint64_t device, std::uint64_t inode) const override;
    std::unique_ptr<TargetLocks> ForOneRun() const override;
};

// The one the program uses.
const TargetLocks& TheUserTargetLocks();

} // namespace swh
