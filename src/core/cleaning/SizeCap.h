// SPDX-License-Identifier: MIT
#pragma once
// The size cap: "keep the folder under N". After the other rules, when what stays would still be
// over the cap, the oldest of the files the age guard keeps go first (oldest by the time the age
// guard judges by; of equal times, the first by path) until what stays is under it. Files a pattern
// keeps count toward the size but never go. Planned by a walk that changes nothing, then handed to
// the cleaning walk (or the preview's) as the files it takes. No Qt.
#include "core/cleaning/AgeGuard.h"
#include "core/cleaning/CleaningSettings.h"
#include "core/cleaning/CleaningWalk.h"
#include "core/cleaning/Item.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace swh {

// A file the age guard keeps, as the plan weighs it.
struct CapCandidate {
    std::string RelativePath;
    std::uint64_t Inode = 0;
    std::timespec Judged{};
    std::uint64_t Size = 0;
};

// Which of `candidates` go so that `keptBytes` (everything that stays, candidates included) is at
// most `capBytes`: the oldest first, as few as that takes.
CapTakenFiles ChooseOverCap(std::vector<CapCandidate> candidates, std::uint64_t keptBytes,
                            std::uint64_t capBytes);

struct SizeCapPlan {
    CapTakenFiles Takes;
    std::uint64_t KeptBytes = 0; // what would stay without the cap
    bool Stopped = false;        // a stop was asked for while planning: take nothing
};

// Walks `folder` (CP932) as `walk` would clean it, changing nothing, and plans what the cap of
// `capBytes` takes. `stopRequested` is asked as a walk asks.
SizeCapPlan PlanSizeCap(const std::string& folder, const ExclusionList& exclusions,
                        const WalkSettings& walk, std::uint64_t capBytes,
                        const std::function<bool()>& stopRequested);

// For the walk of `item` with `walk` and the item's own `settings`, the run's and the preview's
// alike: when a cap applies (there is one, and the age guard keeps anything), plans it into `plan`
// and points `walk` at what it takes; `plan` must outlive the walk.
void PlanCapForWalk(const Item& item, const CleaningSettings& settings, WalkSettings& walk,
                    SizeCapPlan& plan, const std::function<bool()>& stopRequested);

} // namespace swh
