// SPDX-License-Identifier: MIT
#pragma once
// The age guard's one rule, for the walk and for the scan that finds folders going whole: a file
// changed after the cut-off moment stays. No Qt.
#include "system/Directory.h"

#include <ctime>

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

} // namespace swh
