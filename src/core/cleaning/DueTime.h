// SPDX-License-Identifier: MIT
#pragma once
// When an item's schedule says it runs: the due test of a date item at the minute tick, and the
// next moment each kind of item runs, which the tray tip and the main window name. No Qt.
#include "core/cleaning/Item.h"
#include "system/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>

namespace swh {

// Whether a date item is due in the minute of `now`: the same day and minute as `due` for a
// one-time item, the time and a weekday name found in `weekdayText` for a weekly one ("[" in it).
bool IsDateItemDue(TDateTime due, const std::string& weekdayText, TDateTime now);

// The next run of an interval item with `remainingSeconds` on its countdown, the running timer's
// counter standing at `tickCounter` (0 before its first tick, else 1 to 60): the countdown moves
// a minute at every sixtieth tick, and the item runs at the one that brings it to 0.
TDateTime NextIntervalRun(TDateTime now, std::uint32_t remainingSeconds, int tickCounter);

// The first minute after the minute of `now` in which a date item is due; nothing for a one-time
// item whose minute has come, or a weekly text without a time or a day.
std::optional<TDateTime> NextDateRun(TDateTime now, TDateTime due, const std::string& weekdayText);

// Whether the date item `item` is due in the minute of `now`.
bool IsDue(const Item& item, TDateTime now);

// The next run of `item` after `now` (its countdown for an interval item, the tick counter at
// `tickCounter`), if its schedule has one.
std::optional<TDateTime> NextRun(const Item& item, TDateTime now, int tickCounter);

// NextDateRun of the date item `item`; nothing for another kind.
std::optional<TDateTime> NextDateRun(const Item& item, TDateTime now);

} // namespace swh
