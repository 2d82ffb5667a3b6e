// SPDX-License-Identifier: MIT
#include "system/FileLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace swh {

FileLock::~FileLock() {
    if (fd_ >= 0)
        ::close(fd_); // closing the descriptor releases the lock
}

// The source is left at -1, so only this object's destructor releases the lock.
FileLock::FileLock(FileLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), state_(other.state_), error_(other.error_) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        state_ = other.state_;
        error_ = other.error_;
    }
    return *this;
}

FileLock FileLock::TryTake(int folderFd, const std::string& name) {
    FileLock lock;
    if (folderFd < 0) {
        lock.error_ = EBADF;
        return lock;
    }
    // The lock file is created with mode 0600 when it is missing, and O_NOFOLLOW refuses a link in
    // its place.
    const int fd = ::openat(folderFd, name.c_str(),
                            O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        lock.error_ = errno;
        return lock;
    }
    int r;
    // LOCK_NB makes a lock held through another descriptor fail at once instead of waiting; a call
    // that a signal interrupts is retried.
    do
        r = ::flock(fd, LOCK_EX | LOCK_NB);
    while (r != 0 && errno == EINTR);
    if (r != 0) {
        lock.error_ = errno;
        // Only a lock held elsewhere becomes Busy, and any other failure becomes Failed; the
        // descriptor is closed in both cases, so nothing stays open.
        lock.state_ = errno == EWOULDBLOCK ? State::Busy : State::Failed;
        ::close(fd);
        return lock;
    }
    lock.fd_ = fd;
    lock.state_ = State::Held;
    return lock;
}

} // namespace swh
