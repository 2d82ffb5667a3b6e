// SPDX-License-Identifier: MIT
#include "core/cleaning/SizeCap.h"

#include <algorithm>
#include <tuple>

namespace swh {
namespace {

// What a cleaning would leave, seen by a walk that changes nothing.
class StayingFiles : public WalkObserver {
public:
    // Holds the caller's stop function by reference, so that function must outlive this observer.
    explicit StayingFiles(const std::function<bool()>& stopRequested)
        : stopRequested_(stopRequested) {}

    void FileDeleted(WalkEntry&&) override {}
    // A file that could not be deleted stays, so its size counts toward what is kept.
    void FileNotDeleted(const WalkEntry& file, const Result&) override { Kept += file.Size; }
    // Every kept file counts toward the size, but only those kept for being too new may be taken
    // by the cap, so only they become candidates.
    void FileKept(WalkEntry&& file, KeepReason why) override {
        Kept += file.Size;
        if (why == KeepReason::TooNew)
            Candidates.push_back({file.RelativePath, file.Inode, file.Judged, file.Size});
    }
    void FolderRemoved(const WalkEntry&) override {}
    void FolderNotRemoved(const WalkEntry&, const Result&) override {}
    void FolderKept(const WalkEntry&, KeepReason) override {}
    void TargetRefused(const std::string&) override {}
    void TargetUnreachable(const std::string&, const Result&) override {}
    bool StopRequested() override {
        // Once a stop is seen it sticks: later calls return true without asking again.
        if (!stopped_ && stopRequested_ && stopRequested_())
            stopped_ = true;
        return stopped_;
    }
    bool Stopped() const { return stopped_; }

    std::vector<CapCandidate> Candidates;
    std::uint64_t Kept = 0;

private:
    const std::function<bool()>& stopRequested_;
    bool stopped_ = false;
};

} // namespace

CapTakenFiles ChooseOverCap(std::vector<CapCandidate> candidates, std::uint64_t keptBytes,
                            std::uint64_t capBytes) {
    CapTakenFiles taken;
    // At or under the cap nothing is taken, e.g. 90 MB kept with a 100 MB cap.
    if (keptBytes <= capBytes)
        return taken;
    // Oldest judged time first, nanoseconds deciding ties of seconds, then path, so equal times
    // give the same order on every run.
    std::sort(candidates.begin(), candidates.end(),
              [](const CapCandidate& a, const CapCandidate& b) {
                  return std::tie(a.Judged.tv_sec, a.Judged.tv_nsec, a.RelativePath) <
                         std::tie(b.Judged.tv_sec, b.Judged.tv_nsec, b.RelativePath);
              });
    // E.g. kept 120, cap 100, candidates of 15, 10 and 30 oldest first: 15 is taken (105 left),
    // then 10 (95), then the loop stops and the 30 stays.
    for (const CapCandidate& file : candidates) {
        if (keptBytes <= capBytes)
            break;
        taken.emplace(file.Inode, file.Judged);
        keptBytes -= file.Size;
    }
    return taken;
}

SizeCapPlan PlanSizeCap(const std::string& folder, const ExclusionList& exclusions,
                        const WalkSettings& walk, std::uint64_t capBytes,
                        const std::function<bool()>& stopRequested) {
    SizeCapPlan plan;
    StayingFiles staying(stopRequested);
    WalkSettings looking = walk;
    // The planning walk must not apply an earlier plan's takes, or the kept bytes it counts would
    // already leave them out.
    looking.CapTakes = nullptr;
    CleaningWalk(looking, WalkMode::Preview, staying).CleanFolder(folder, exclusions);
    plan.KeptBytes = staying.Kept;
    plan.Stopped = staying.Stopped();
    // A plan cut short does not know the oldest files: nothing is taken by it.
    if (!plan.Stopped)
        plan.Takes = ChooseOverCap(std::move(staying.Candidates), staying.Kept, capBytes);
    return plan;
}

void PlanCapForWalk(const Item& item, const CleaningSettings& settings, WalkSettings& walk,
                    SizeCapPlan& plan, const std::function<bool()>& stopRequested) {
    // No cap, or an age guard that keeps nothing (zero seconds), leaves the walk without takes and
    // the plan untouched.
    if (settings.KeepUnderBytes == 0 || walk.KeepChangedAfter.tv_sec == 0)
        return;
    plan = PlanSizeCap(item.FolderPath(), *item.Exclusions, walk, settings.KeepUnderBytes,
                       stopRequested);
    walk.CapTakes = &plan.Takes;
}

} // namespace swh
