// SPDX-License-Identifier: MIT
#include "core/schedule/ItemSchedule.h"

#include "core/cleaning/DueTime.h"
#include "core/schedule/LastRunsFile.h"
#include "core/schedule/ScheduleTexts.h"
#include "system/Clock.h"

#include <utility>

namespace swh {
namespace {

// The timer may fire a few milliseconds before its second: taken to the nearest second, such a
// tick still finds due what its second makes due, instead of leaving it to the next evaluation up
// to a minute later. The times kept are whole seconds cut down, so a run's next evaluation a
// whole interval later is never a second short.
Moment NearestSecond(const std::timespec& now) {
    return now.tv_sec + (now.tv_nsec >= 500'000'000L ? 1 : 0);
}

// True when a time had to come back to `now`.
bool Clamp(RunTimes& times, Moment now) {
    bool clamped = false;
    if (times.FirstSeen > now) {
        times.FirstSeen = now;
        clamped = true;
    }
    if (times.LastRun && *times.LastRun > now) {
        times.LastRun = now;
        clamped = true;
    }
    return clamped;
}

} // namespace

std::string ItemSchedule::PathIn(const std::string& dataFolder) {
    return dataFolder + "LastRuns.txt";
}

ItemSchedule::ItemSchedule(std::string hostPath) : Path_(std::move(hostPath)) {
    LastRunsContents contents;
    if (const Result read = ReadLastRunsFile(Path_, contents); !read) {
        Unreadable_ = true;
        Notices_.push_back(texts::LastRunsUnreadable(Path_, read));
        return;
    }
    Record_ = std::move(contents.Record);
    if (contents.BrokenLines > 0)
        Notices_.push_back(texts::LastRunsLinesSkipped(Path_, contents.BrokenLines));
}

void ItemSchedule::BeginList(const std::string& listPath) {
    ListPath_ = listPath;
}

void ItemSchedule::Track(const Item& item, Moment now) {
    if (item.Kind != ScheduleKind::Interval)
        return;
    ListRunTimes& list = CurrentList();
    if (const auto found = list.find(item.Stored); found != list.end()) {
        if (Clamp(found->second, now))
            Changed_ = true;
        return;
    }
    list.emplace(ItemKey::Of(item.Stored), RunTimes{now, std::nullopt});
    Changed_ = true;
}

void ItemSchedule::EndList(const std::vector<Item>& items) {
    ListRunTimes& list = CurrentList();
    ListRunTimes kept;
    for (const Item& item : items)
        if (const auto found = list.find(item.Stored); found != list.end())
            kept.insert(list.extract(found));
    // What is left over belongs to items no longer in the list.
    if (!list.empty())
        Changed_ = true;
    if (kept.empty())
        Record_.erase(ListPath_);
    else
        list = std::move(kept);
    SaveIfChanged();
}

void ItemSchedule::ClampToClock(const std::timespec& now) {
    const auto list = Record_.find(ListPath_);
    if (list == Record_.end())
        return;
    for (auto& [key, times] : list->second)
        if (Clamp(times, now.tv_sec))
            Changed_ = true;
}

bool ItemSchedule::IsDue(const Item& item, const std::timespec& now) const {
    if (!item.Rules.IsEnabled())
        return false;
    switch (item.Kind) {
    case ScheduleKind::Interval: {
        const RunTimes* times = Find(item);
        return times != nullptr && item.IntervalSeconds > 0 &&
               NearestSecond(now) >= times->CountsFrom() + item.IntervalSeconds;
    }
    case ScheduleKind::Date:
        return swh::IsDue(item, LocalDateTimeOf(now));
    case ScheduleKind::Unknown:
        break;
    }
    return false;
}

void ItemSchedule::RecordRun(const Item& item, const std::timespec& now) {
    if (item.Kind != ScheduleKind::Interval)
        return;
    ListRunTimes& list = CurrentList();
    const auto found = list.find(item.Stored);
    if (found != list.end())
        found->second.LastRun = now.tv_sec;
    else
        list.emplace(ItemKey::Of(item.Stored), RunTimes{now.tv_sec, now.tv_sec});
    Changed_ = true;
}

void ItemSchedule::SaveIfChanged() {
    if (!Changed_ || Unreadable_)
        return;
    const SaveResult saved = WriteLastRunsFile(Path_, Record_);
    if (saved) {
        Changed_ = false;
        WriteFailureTold_ = false;
        return;
    }
    // Tried again at the next change; said again only once a write has worked in between.
    if (!WriteFailureTold_) {
        WriteFailureTold_ = true;
        Notices_.push_back(texts::LastRunsNotSaved(Path_, saved));
    }
}

std::optional<TDateTime> ItemSchedule::NextRun(const Item& item, const std::timespec& now) const {
    if (!item.Rules.IsEnabled())
        return std::nullopt;
    switch (item.Kind) {
    case ScheduleKind::Interval: {
        const RunTimes* times = Find(item);
        if (times == nullptr || item.IntervalSeconds == 0)
            return std::nullopt;
        const Moment due = times->CountsFrom() + item.IntervalSeconds;
        return due > NearestSecond(now) ? LocalDateTimeOf(std::timespec{due, 0})
                                        : LocalDateTimeOf(now);
    }
    case ScheduleKind::Date:
        return NextDateRun(item, LocalDateTimeOf(now));
    case ScheduleKind::Unknown:
        break;
    }
    return std::nullopt;
}

std::optional<RunTimes> ItemSchedule::TimesOf(const Item& item) const {
    if (const RunTimes* times = Find(item))
        return *times;
    return std::nullopt;
}

std::vector<std::string> ItemSchedule::TakeNotices() {
    return std::exchange(Notices_, {});
}

const RunTimes* ItemSchedule::Find(const Item& item) const {
    const auto list = Record_.find(ListPath_);
    if (list == Record_.end())
        return nullptr;
    const auto found = list->second.find(item.Stored);
    return found == list->second.end() ? nullptr : &found->second;
}

} // namespace swh
