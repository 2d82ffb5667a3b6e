// SPDX-License-Identifier: MIT
#pragma once
// An exclusive lock on a lock file, held for as long as this object lives and released by the
// kernel if the process dies, so a killed holder never leaves a lock behind. It never waits: a
// lock held elsewhere is reported busy at once.
#include <string>

namespace swh {

class FileLock {
public:
    enum class State {
        Held,   // this object holds the lock
        Busy,   // another open of the file (another process) holds it
        Failed, // the lock file could not be made or locked (Error() says why)
    };

    FileLock() = default;
    ~FileLock();
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Locks the file `name` in the folder `folderFd`, creating it for the user alone (0600) when
    // missing; a link at that name is not followed.
    static FileLock TryTake(int folderFd, const std::string& name);

    State GetState() const { return state_; }
    int Error() const { return error_; }

private:
    int fd_ = -1;
    State state_ = State::Failed;
    int error_ = 0;
};

} // namespace swh
