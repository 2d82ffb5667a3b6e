// SPDX-License-Identifier: MIT
#pragma once
// One item of a delete list, read once from its line: the five texts as the list file holds them
// (saved back unchanged), and what the cleaner makes of them: the kind of schedule, the interval,
// the moment of a one-time date, whether it runs weekly, and the exclusion patterns compiled. The
// tick, the walk, the preview and the tip use this one type. No Qt.
#include "core/cleaning/ExclusionPattern.h"
#include "core/list/ItemRules.h"
#include "core/list/ListDocument.h"
#include "core/list/ListFile.h"
#include "system/DateTime.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace swh {

enum class ScheduleKind {
    Interval, // "間隔指定": every IntervalSeconds
    Date,     // "日時指定": once at Due, or weekly on the days its text names
    Unknown,  // another kind text: the item never runs
};

struct Item {
    ListItem Stored;
    // The rules of its own, kept beside the list; absent ones follow the options.
    ItemRules Rules;
    ScheduleKind Kind = ScheduleKind::Unknown;
    // An interval item's label in seconds; 0 when the label is not one of the seven.
    std::uint32_t IntervalSeconds = 0;
    // A date item's one-time moment ("hh:mm <y/m/d>"), when its text has one.
    std::optional<TDateTime> Due;
    // The text names weekdays ("[" in it): the item runs at its time on those days, for good.
    bool Weekly = false;
    // The message of a date form that is no date ("<2011/13/45>"), as the date reader raises it.
    std::optional<std::string> DateFault;
    // The exclusions, compiled once and shared by the copies a cleaning takes.
    std::shared_ptr<const ExclusionList> Exclusions;

    const std::string& Name() const { return Stored.Name; }
    const std::string& FolderPath() const { return Stored.FolderPath; }
    // Whether the schedule can run: a known interval, or a date with a moment or weekdays.
    bool HasSchedule() const;
    // A date item without weekdays runs once and then leaves the list.
    bool RunsOnce() const { return Kind == ScheduleKind::Date && !Weekly; }
};

// Reads the item of a list line. Never fails: a date that cannot be read is kept in DateFault.
Item ReadItem(const ListItem& stored);
// The same, with the rules of its own that the list document holds for it.
Item ReadItem(const ListEntry& entry);

// An item made for a walk alone (the preview of a row, tests): a name, a target and exclusions.
Item ItemToWalk(const std::string& name, const std::string& folderPath,
                const std::string& exclusions);

} // namespace swh
