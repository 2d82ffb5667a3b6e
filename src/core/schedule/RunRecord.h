// SPDX-License-Identifier: MIT
#pragma once
// When the interval items of each list were first loaded and last ran: what the schedule keeps
// between two starts of the program. Moments are seconds of the system clock, never local time,
// so a change to or from summer time does not shift an interval. No Qt.
#include "core/schedule/ItemKey.h"

#include <ctime>
#include <map>
#include <optional>
#include <string>

namespace swh {

// A second of the system clock (since the epoch).
using Moment = std::time_t;

struct RunTimes {
    Moment FirstSeen = 0;
    std::optional<Moment> LastRun; // none until its first run on schedule

    // What the interval counts from.
    Moment CountsFrom() const { return LastRun.value_or(FirstSeen); }
    bool operator==(const RunTimes&) const = default;
};

// The run times of one list's items, by key.
using ListRunTimes = std::map<ItemKey, RunTimes, ItemKeyOrder>;
// Every list's, by the list's CP932 path as it was loaded.
using RunRecord = std::map<std::string, ListRunTimes>;

} // namespace swh
