// SPDX-License-Identifier: MIT
#pragma once
// One target folder is never cleaned by two processes at once (the resident cleaner and a run from
// the command line): a cleaning takes the folder's lock before it touches anything and holds it to
// the end. The desktop layer says where the locks lie (desktop/UserTargetLocks.h); the cleaning
// only asks through this. No Qt.
#include "system/FileLock.h"

#include <cstdint>
#include <memory>

namespace swh {

class TargetLocks {
public:
    virtual ~TargetLocks() = default;
    // Locks the folder of this identity without waiting: Busy while another process cleans it,
    // Failed where no lock can be made (the cleaning then goes on unguarded, as the program does
    // where it cannot tell whether another instance runs).
    virtual FileLock Lock(std::uint64_t device, std::uint64_t inode) const = 0;
    // The same locks for the targets of one run, with what they share looked up once; none when
    // there is nothing to share.
    virtual std::unique_ptr<TargetLocks> ForOneRun() const { return nullptr; }
};

} // namespace swh
