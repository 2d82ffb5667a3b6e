// SPDX-License-Identifier: MIT
#include "system/ChangeWatch.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <string>
#include <sys/inotify.h>
#include <unistd.h>

namespace swh {
namespace {

// What makes a folder another than it was looked at: its entries, and what its files hold. Not
// reads, opens or closes, which the look itself does.
constexpr std::uint32_t Changes =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY | IN_ATTRIB | IN_ONLYDIR;

// Reads what the kernel has queued: 1 when there was something, 0 when nothing, -1 on an error.
int ReadQueued(int fd) {
    alignas(inotify_event) char buffer[sizeof(inotify_event) + NAME_MAX + 1];
    ssize_t got;
    do
        got = ::read(fd, buffer, sizeof buffer);
    while (got < 0 && errno == EINTR);
    if (got > 0)
        return 1;
    return got < 0 && errno == EAGAIN ? 0 : -1;
}

} // namespace

ChangeWatch::ChangeWatch() : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

ChangeWatch::~ChangeWatch() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool ChangeWatch::Add(const Directory& folder) {
    if (fd_ < 0 || !folder.IsOpen())
        return false;
    // inotify takes a path; the descriptor's own entry in /proc names the very folder that is
    // open, wherever it has been moved meanwhile.
    const std::string viaProc = "/proc/self/fd/" + std::to_string(folder.Descriptor());
    const int watch = ::inotify_add_watch(fd_, viaProc.c_str(), Changes);
    if (watch < 0)
        return false;
    watched_.push_back(watch);
    return true;
}

bool ChangeWatch::SawChange() const {
    // Any event at all (IN_Q_OVERFLOW and IN_IGNORED included) is a change: what it was does not
    // matter, only that the folders are no longer known to be as they were looked at.
    return fd_ < 0 || ReadQueued(fd_) != 0;
}

void ChangeWatch::Clear() {
    if (fd_ < 0)
        return;
    // A folder removed meanwhile has lost its watch already; removing it again only fails.
    for (const int watch : watched_)
        ::inotify_rm_watch(fd_, watch);
    watched_.clear();
    // Each removal queues an event of its own, as does whatever happened before it: none of it
    // is news to the next set of folders.
    while (ReadQueued(fd_) > 0) {
    }
}

} // namespace swh
