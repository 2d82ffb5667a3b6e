// SPDX-License-Identifier: MIT
#pragma once
// The clock. Everything that asks for "now" asks here, so tests set the time instead of waiting
// for it. The clock holds a moment of the system clock; local time is derived from it, so a test
// can stand on either side of a daylight-saving change.
#include "system/DateTime.h"

#include <ctime>
#include <optional>

namespace swh {

// Local time to the millisecond: a moment within a minute's first second is already past the
// minute's start.
TDateTime Now();
// The moment of the system clock (seconds since the epoch): what file times are compared with.
// A span such as "the last ten minutes" is counted back from here, never in local time, where a
// daylight-saving change would shift it by an hour.
std::timespec NowMoment();
// The local date-time of a moment of the system clock, as Now() takes it.
TDateTime LocalDateTimeOf(const std::timespec& moment);
// The moment of the system clock of a local date-time, to the second: the inverse, for comparing
// with the times the file system gives. A local time that a change to winter time makes happen
// twice is taken as the zone's rules see fit; use moments where that matters.
std::timespec MomentOf(TDateTime local);

// Tests fix the clock at a local time or at a moment, and move it on; nullopt gives back the real
// clock. The local time's fraction of a second is kept.
void SetClockForTesting(std::optional<TDateTime> now);
void SetClockMomentForTesting(const std::timespec& moment);
void AdvanceClockForTesting(double seconds);

} // namespace swh
