#pragma once
// The local clock. Everything that asks for "now" asks here, so tests set the time instead of
// waiting for it.
#include "platform/DateTime.h"

#include <ctime>
#include <optional>

namespace swh {

// Local time to the millisecond: a moment within a minute's first second is already past the
// minute's start.
TDateTime Now();
// The local date-time of a moment of the system clock, as Now() takes it.
TDateTime LocalDateTimeOf(const std::timespec& moment);
// The moment of the system clock of a local date-time, to the second: the inverse, for comparing
// with the times the file system gives.
std::timespec MomentOf(TDateTime local);

// Tests fix the clock at a moment and move it on; nullopt gives back the real clock.
void SetClockForTesting(std::optional<TDateTime> now);
void AdvanceClockForTesting(double seconds);

} // namespace swh
