// SPDX-License-Identifier: MIT
#include "desktop/UserTargetLocks.h"

#include "desktop/UserLockFolder.h"

namespace swh {

FileLock UserTargetLocks::Lock(std::uint64_t device, std::uint64_t inode) const {
    const LockFileLocation location = TargetLockFile(device, inode);
    const Directory folder = OpenLockFolder(location);
    return FileLock::TryTake(folder.Descriptor(), location.Name);
}

const TargetLocks& TheUserTargetLocks() {
    static const UserTargetLocks locks;
    return locks;
}

} // namespace swh
