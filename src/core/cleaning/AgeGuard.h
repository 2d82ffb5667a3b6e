// SPDX-License-Identifier: MIT
#pragma once
// The age guard's one rule, for the walk and for the scan that finds folders going whole: a file
// changed after the cut-off moment stays. No Qt.
#include "system/Directory.h"

#include <cstdint>
#include <ctime>
#include <unordered_map>

namespace swh {

inline bool IsAfter(const std::timespec& a, const std::timespec& b) {
    return a.tv_sec > b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec > b.tv_nsec);
}

// The modification time says when the content was written; the status-change time also moves
// when a finished download is renamed into the folder, which leaves the modification time old.
// The access time is not looked at: reading a file (a file manager's preview) does not make it new.
inline bool IsChangedAfter(const EntryStatus& status, const std::timespec& moment) {
    return IsAfter(status.Modified, moment) || IsAfter(status.Changed, moment);
}

// The time a file's age is judged by: the later of the two above.
inline std::timespec JudgedTime(const EntryStatus& status) {
    return IsAfter(status.Changed, status.Modified) ? status.Changed : status.Modified;
}

// Files the age guard would keep that go to bring a folder under its size cap, by inode, each
// with the time it was judged by when the cap was planned: a file changed since then is not the
// file planned for, and stays.
using CapTakenFiles = std::unordered_map<std::uint64_t, std::timespec>;

inline bool IsTakenByCap(const EntryStatus& status, const CapTakenFiles* taken) {
    if (taken == nullptr)
        return false;
    const auto found = taken->find(status.Inode);
    if (found == taken->end())
        return false;
    const std::timespec judged = JudgedTime(status);
    return found->second.tv_sec == judged.tv_sec && found->second.tv_nsec == judged.tv_nsec;
}

} // namespace swh
