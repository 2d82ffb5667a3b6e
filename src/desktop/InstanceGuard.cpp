// SPDX-License-Identifier: MIT
#include "desktop/InstanceGuard.h"

#include "desktop/UserLockFolder.h"

namespace swh {

std::string InstanceGuard::LockFilePath() {
    return InstanceLockFile().Path();
}

InstanceGuard::InstanceGuard() {
    const LockFileLocation location = InstanceLockFile();
    const Directory folder = OpenLockFolder(location);
    // Without an open lock folder nothing is tried, and state_ keeps its Unguarded default.
    if (!folder.IsOpen())
        return;
    lock_ = FileLock::TryTake(folder.Descriptor(), location.Name);
    switch (lock_.GetState()) {
    case FileLock::State::Held:
        state_ = State::Acquired;
        break;
    case FileLock::State::Busy:
        state_ = State::AlreadyRunning;
        break;
    // A lock that could not be taken for a reason other than another holder also leaves Unguarded,
    // so the program runs as if alone.
    case FileLock::State::Failed:
        break;
    }
}

InstanceGuard::~InstanceGuard() = default;

} // namespace swh
