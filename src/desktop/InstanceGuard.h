// SPDX-License-Identifier: MIT
#pragma once
// One running instance per user: an exclusive flock on a lock file named after "ID#SWH3#EXE",
// held for the life of the process and released by the kernel if the process dies. The lock file
// lies in $XDG_RUNTIME_DIR when that is the user's own folder with mode 0700, else in a folder
// under the home folder that only the user can write, never in a shared folder, where another
// user could take the name first.
#include "system/FileLock.h"

#include <string>

namespace swh {

class InstanceGuard {
public:
    enum class State {
        Acquired,       // this process is the only instance
        AlreadyRunning, // another process holds the lock
        Unguarded,      // no safe lock file could be opened: run as if alone
    };

    InstanceGuard();
    ~InstanceGuard();
    InstanceGuard(const InstanceGuard&) = delete;
    InstanceGuard& operator=(const InstanceGuard&) = delete;

    State GetState() const { return state_; }

    // $XDG_RUNTIME_DIR/ID#SWH3#EXE.lock; without it (or where it is not the user's own 0700
    // folder), ID#SWH3#EXE-HOST.lock in
    // $XDG_STATE_HOME/sorrelwickhaven (default ~/.local/state/sorrelwickhaven), named after the
    // machine since a home folder may be shared by several. Empty when there is no home folder.
    static std::string LockFilePath();

private:
    FileLock lock_;
    State state_ = State::Unguarded;
};

} // namespace swh
