// SPDX-License-Identifier: MIT
#include "core/cleaning/CleaningPreview.h"

#include "core/cleaning/SizeCap.h"

#include "system/Clock.h"
#include "system/HostPath.h"

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <utility>

namespace swh {
namespace {

PreviewReason ReasonOf(KeepReason why) {
    switch (why) {
    case KeepReason::Pattern:
        return PreviewReason::Pattern;
    case KeepReason::TooNew:
        return PreviewReason::TooNew;
    case KeepReason::SubFolderOption:
        return PreviewReason::SubFolderOption;
    case KeepReason::OtherFileSystem:
        return PreviewReason::OtherFileSystem;
    case KeepReason::HoldsKeptFiles:
        return PreviewReason::HoldsKeptFiles;
    case KeepReason::RefusedTarget:
        return PreviewReason::RefusedTarget;
    case KeepReason::TrashFolder:
        return PreviewReason::TrashFolder;
    }
    return PreviewReason::Pattern;
}

} // namespace

// Swaps the list for an empty one under the lock, so each entry is handed over once; entries still
// pending wait for the walk's next Flush.
std::vector<PreviewEntry> PreviewCollector::TakeFound() {
    const std::lock_guard lock(mutex_);
    return std::exchange(found_, {});
}

PreviewTotals PreviewCollector::Totals() const {
    const std::lock_guard lock(mutex_);
    return totals_;
}

// The totals count first: a folder going whole counts its WholeEntries and anything else counts 1,
// so a folder of 40 entries adds 40 to GoCount and a file adds 1.
void PreviewCollector::Add(PreviewEntry entry) {
    if (entry.Goes) {
        pendingTotals_.GoCount += std::max<std::uint64_t>(entry.WholeEntries, 1);
        pendingTotals_.GoBytes += entry.Size;
    } else {
        ++pendingTotals_.StayCount;
        pendingTotals_.StayBytes += entry.Size;
    }
    // With a sink the entry is not kept and only the totals are batched; they go over after 256
    // counted entries, so one whole folder of 300 entries hands them over at once.
    if (onEntry_) {
        onEntry_(entry);
        if (pendingTotals_.GoCount + pendingTotals_.StayCount >= 256)
            Flush();
        return;
    }
    pending_.push_back(std::move(entry));
    if (pending_.size() >= 256)
        Flush();
}

// Runs on the walk's thread; entries and totals change together under one lock, so a taker never
// sees totals ahead of their entries.
void PreviewCollector::Flush() {
    const std::lock_guard lock(mutex_);
    found_.insert(found_.end(), std::make_move_iterator(pending_.begin()),
                  std::make_move_iterator(pending_.end()));
    pending_.clear();
    totals_.GoCount += pendingTotals_.GoCount;
    totals_.GoBytes += pendingTotals_.GoBytes;
    totals_.StayCount += pendingTotals_.StayCount;
    totals_.StayBytes += pendingTotals_.StayBytes;
    pendingTotals_ = {};
}

// Goes, with no folder flag; Reason is OverSizeCap only when the cap takes a file the age guard
// would keep, and WholeEntries 0 makes it count as 1.
void PreviewCollector::FileDeleted(WalkEntry&& file) {
    Add({std::move(file.RelativePath),
         file.Size,
         false,
         true,
         file.OverCap ? PreviewReason::OverSizeCap : PreviewReason{},
         0,
         {},
         file.Judged.tv_sec});
}

void PreviewCollector::FileNotDeleted(const WalkEntry& file, const Result&) {
    // Nothing fails in a walk that changes nothing; kept for completeness of the observer.
    Add({file.RelativePath, file.Size, false, false, PreviewReason::Unreadable, {}});
}

void PreviewCollector::FileKept(WalkEntry&& file, KeepReason why) {
    Add({std::move(file.RelativePath), file.Size, false, false, ReasonOf(why), 0,
         std::move(file.Pattern), file.Judged.tv_sec});
}

// Size is the bytes of every entry below, and the entry count is narrowed to 32 bits for the
// field.
void PreviewCollector::FolderRemoved(const WalkEntry& folder) {
    Add({folder.RelativePath,
         folder.Size,
         true,
         true,
         {},
         static_cast<std::uint32_t>(folder.WholeEntries)});
}

// Folders that stay are given size 0, so StayBytes sums only files.
void PreviewCollector::FolderNotRemoved(const WalkEntry& folder, const Result&) {
    Add({folder.RelativePath, 0, true, false, PreviewReason::Unreadable, {}});
}

void PreviewCollector::FolderKept(const WalkEntry& folder, KeepReason why) {
    Add({folder.RelativePath, 0, true, false, ReasonOf(why), {}});
}

void PreviewCollector::TargetRefused(const std::string& folder) {
    Add({HostPathFromCp932(folder), 0, true, false, PreviewReason::RefusedTarget, {}});
}

void PreviewCollector::TargetUnreachable(const std::string& folder, const Result& why) {
    // Said as one entry, so that a folder never cleaned does not show as an empty one.
    Add({HostPathFromCp932(folder),
         0,
         true,
         false,
         why.Error() == ENOENT ? PreviewReason::Missing : PreviewReason::Unreadable,
         {}});
}

// The item's rules replace the options, and the moment is taken once, as a run would take it.
void PreviewItem(const Item& item, const CleaningSettings& options, PreviewCollector& collector) {
    const CleaningSettings settings = options.ForItem(item.Rules);
    WalkSettings walkSettings = WalkSettingsAt(settings, NowMoment());
    SizeCapPlan cap;
    // The cap is planned as a cleaning plans it, and closing the window stops the planning too.
    PlanCapForWalk(item, settings, walkSettings, cap, [&] { return collector.StopRequested(); });
    CleaningWalk walk(walkSettings, WalkMode::Preview, collector);
    walk.CleanFolder(item.FolderPath(), *item.Exclusions);
    // Hands over the last batch, which held fewer than 256 entries and would otherwise never reach
    // the taker.
    collector.Flush();
}

} // namespace swh
