// SPDX-License-Identifier: MIT
#pragma once
// What a cleaning of one item would do if it ran now: the very walk of a cleaning, in the mode
// that changes nothing, its findings gathered here for a window to show while the walk goes on.
// No Qt; the walk may run on another thread than the one that takes the findings.
#include "core/cleaning/CleaningSettings.h"
#include "core/cleaning/CleaningWalk.h"
#include "core/cleaning/Item.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace swh {

// Why an entry stays: the walk's reasons, a folder that cannot be read, which a run could only
// remove if it were empty, and a target that is not there.
enum class PreviewReason : std::uint8_t {
    Pattern,
    TooNew,
    SubFolderOption,
    OtherFileSystem,
    HoldsKeptFiles,
    RefusedTarget,
    TrashFolder,
    Unreadable,
    Missing,
    // Of a file that goes: the age guard would keep it, the size cap takes it.
    OverSizeCap,
};

struct PreviewEntry {
    // Host path below the target; the target's own path when it is refused, missing or unreadable.
    std::string RelativePath;
    std::uint64_t Size = 0;
    bool IsFolder = false;
    bool Goes = false; // a run now would delete (or remove) it
    // Why it stays, when it does; of one that goes, OverSizeCap or nothing to say.
    PreviewReason Reason{};
    // A folder that goes into the trash whole: its entries, itself included (Size their bytes).
    // A folder of more than a scan takes is never whole. Beside the flags, so that an entry of a
    // preview of a large tree takes no more room than it must.
    std::uint32_t WholeEntries = 0;
    std::string Pattern{}; // the pattern that keeps it (CP932), for PreviewReason::Pattern
    // Of a file: the time its age is judged by (seconds of the system clock).
    std::int64_t Judged = 0;
};

struct PreviewTotals {
    std::uint64_t GoCount = 0;
    std::uint64_t GoBytes = 0;
    std::uint64_t StayCount = 0;
    std::uint64_t StayBytes = 0;
};

class PreviewCollector : public WalkObserver {
public:
    PreviewCollector() = default;
    // Hands each entry to `onEntry` at once, on the walk's thread, instead of keeping it for
    // TakeFound: a preview printed as it goes holds no list of a large tree.
    using EntrySink = std::function<void(const PreviewEntry& entry)>;
    explicit PreviewCollector(EntrySink onEntry) : onEntry_(std::move(onEntry)) {}

    // The entries found since the last call, in walk order.
    std::vector<PreviewEntry> TakeFound();
    PreviewTotals Totals() const;
    // The walk stops at its next entry: the window was closed.
    void RequestStop() { stopRequested_.store(true); }
    // Hands what the walk found and has not handed yet to the taker (the walk's thread).
    void Flush();

    void FileDeleted(WalkEntry&& file) override;
    void FileNotDeleted(const WalkEntry& file, const Result& why) override;
    void FileKept(WalkEntry&& file, KeepReason why) override;
    void FolderRemoved(const WalkEntry& folder) override;
    void FolderNotRemoved(const WalkEntry& folder, const Result& why) override;
    void FolderKept(const WalkEntry& folder, KeepReason why) override;
    void TargetRefused(const std::string& folder) override;
    void TargetUnreachable(const std::string& folder, const Result& why) override;
    bool StopRequested() override { return stopRequested_.load(std::memory_order_relaxed); }

private:
    void Add(PreviewEntry entry);

    EntrySink onEntry_;
    std::atomic<bool> stopRequested_{false};
    // Found and not yet handed over, on the walk's thread: handing over in batches keeps a lock
    // per entry out of the walk.
    std::vector<PreviewEntry> pending_;
    PreviewTotals pendingTotals_;
    mutable std::mutex mutex_; // guards what follows
    std::vector<PreviewEntry> found_;
    PreviewTotals totals_;
};

// Walks `item`'s target as a cleaning that began now would, with the same settings, and tells
// `collector` what it would delete and what would stay.
void PreviewItem(const Item& item, const CleaningSettings& settings, PreviewCollector& collector);

} // namespace swh
