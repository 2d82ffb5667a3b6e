// SPDX-License-Identifier: MIT
#pragma once
// When each item runs on schedule. An interval item runs once its interval has passed since its
// last run on schedule, or, before its first, since the item was first loaded; both are kept in
// LastRuns.txt (core/schedule/LastRunsFile.h) by list and item key, so neither a restart nor a
// save of the list starts a countdown again, and an item whose time came while the program was
// not running (or paused) runs once at the first evaluation after, never once per missed
// interval. A date item runs in the minute its text names (core/cleaning/DueTime.h). An item
// switched off by its rules is never due. Moments are those of the system clock. No Qt.
#include "core/cleaning/Item.h"
#include "core/schedule/RunRecord.h"
#include "system/DateTime.h"

#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace swh {

class ItemSchedule {
public:
    // The file in the data folder `dataFolder` (host, ending in "/").
    static std::string PathIn(const std::string& dataFolder);

    // Reads the run times kept in the file at `hostPath`. A file that cannot be read counts as
    // empty and is then never written over: what it holds may come back readable. Lines that
    // cannot be read are passed over. Either is a notice.
    explicit ItemSchedule(std::string hostPath);

    // A load of the list at `listPath` (CP932, as loaded) begins: the items tracked from now on
    // are that list's.
    void BeginList(const std::string& listPath);
    // `item` has been loaded at `now`. An interval item this list has no times for counts from
    // now; one whose key it knows keeps its countdown, but for times ahead of `now`, which count
    // from now (ClampToClock).
    void Track(const Item& item, Moment now);
    // The load is over and `items` are the whole list: the record of its items that are no
    // longer in it goes, and the file is written when anything changed. Not called for a load
    // that stopped half-way, whose missing items keep their times.
    void EndList(const std::vector<Item>& items);

    // Times of the list being used that lie ahead of `now` count from now instead: the clock has
    // been set back (or was ahead when they were taken), and an item must not wait for the clock
    // to come back to them. Each evaluation does this first.
    void ClampToClock(const std::timespec& now);
    // Whether `item` runs at an evaluation at `now`. The tick comes once a second and may come a
    // little early: a moment counts as its nearest whole second.
    bool IsDue(const Item& item, const std::timespec& now) const;
    // An interval item has started its run on schedule at `now`: its interval counts from then.
    // Run-now is no run on schedule and moves nothing.
    void RecordRun(const Item& item, const std::timespec& now);
    // Writes the file when runs or new items have changed the record since the last write.
    void SaveIfChanged();

    // The local date-time of `item`'s next run on schedule: a time already passed is now (the
    // next evaluation runs it); nothing for an item switched off or whose schedule has no next
    // run.
    std::optional<TDateTime> NextRun(const Item& item, const std::timespec& now) const;

    // The times of `item` in the list being used, if tracked.
    std::optional<RunTimes> TimesOf(const Item& item) const;
    // What is kept, every list's.
    const RunRecord& Record() const { return Record_; }
    const std::string& Path() const { return Path_; }

    // What the user is to be told, once each, in CP932: the file could not be read, or some of
    // its lines; it could not be written (said again only after a write has worked since).
    std::vector<std::string> TakeNotices();

private:
    ListRunTimes& CurrentList() { return Record_[ListPath_]; }
    const RunTimes* Find(const Item& item) const;

    std::string Path_;
    RunRecord Record_;
    std::string ListPath_;
    bool Changed_ = false;
    bool Unreadable_ = false;
    bool WriteFailureTold_ = false;
    std::vector<std::string> Notices_;
};

} // namespace swh
