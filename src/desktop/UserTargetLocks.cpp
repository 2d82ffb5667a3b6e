// SPDX-License-Identifier: MIT
#include "desktop/UserTargetLocks.h"

#include "desktop/UserLockFolder.h"

#include <memory>

namespace swh {
namespace {

// The lock folder opened once for a run: a thousand small items due together would otherwise
// each make sure of it again, level by level.
class OneRunTargetLocks final : public TargetLocks {
public:
    OneRunTargetLocks() : files_(TargetLockFolder()), folder_(OpenLockFolder(files_.Where)) {}
    FileLock Lock(std::uint64_t device, std::uint64_t inode) const override {
        return FileLock::TryTake(folder_.Descriptor(), files_.NameOf(device, inode));
    }

private:
    TargetLockFiles files_;
    Directory folder_;
};

} // namespace

FileLock UserTargetLocks::Lock(std::uint64_t device, std::uint64_t inode) const {
    const LockFileLocation location = TargetLockFile(device, inode);
    const Directory folder = OpenLockFolder(location);
    return FileLock::TryTake(folder.Descriptor(), location.Name);
}

std::unique_ptr<TargetLocks> UserTargetLocks::ForOneRun() const {
    return std::make_unique<OneRunTargetLocks>();
}

const TargetLocks& TheUserTargetLocks() {
    static const UserTargetLocks locks;
    return locks;
}

} // namespace swh
