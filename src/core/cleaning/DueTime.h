// SPDX-License-Identifier: MIT
#pragma once
// When a date item's schedule says it runs: its due test at the minute tick, and the next minute
// it runs, which the tray tip and the main window name. Interval items are timed by their run
// times instead (core/schedule/ItemSchedule.h). No Qt.
#include "core/cleaning/Item.h"
#include "system/DateTime.h"

#include <optional>
#include <string>

namespace swh {

// Whether a date item is due in the minute of `now`: the same day and minute as `due` for a
// one-time item, the time and a weekday name found in `weekdayText` for a weekly one ("[" in it).
bool IsDateItemDue(TDateTime due, const std::string& weekdayText, TDateTime now);

// The first minute after the minute of `now` in which a date item is due; nothing for a one-time
// item whose minute has come, or a weekly text without a time or a day.
std::optional<TDateTime> NextDateRun(TDateTime now, TDateTime due, const std::string& weekdayText);

// Whether the date item `item` is due in the minute of `now`.
bool IsDue(const Item& item, TDateTime now);

// NextDateRun of the date item `item`; nothing for another kind.
std::optional<TDateTime> NextDateRun(const Item& item, TDateTime now);

} // namespace swh
