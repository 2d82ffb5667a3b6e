// SPDX-License-Identifier: MIT
#pragma once
// A run: the items asked for, cleaned one after another, each with its log headers, its walk and
// its log lines, and what each did gathered into an outcome. The one way to clean: the tray's tick
// and run-now, the editor's commands and the command line all ask for a run and show its events
// and its outcome each in their own way. No Qt; it runs on whatever thread calls it.
#include "core/cleaning/CleaningSettings.h"
#include "core/cleaning/CleaningWalk.h"
#include "core/cleaning/Item.h"
#include "core/cleaning/RunOutcome.h"

#include <string>
#include <vector>

namespace swh {

struct RunRequest {
    std::vector<Item> Items; // cleaned in this order, each whether due or not
    CleaningSettings Settings;
    WalkHooks Hooks; // tests hold or change a walk here
};

// What a run tells as it goes, on the thread that runs it. Every call has a default that does
// nothing, so a door listens only to what it shows.
class RunEvents {
public:
    virtual ~RunEvents() = default;
    virtual void ItemStarted(const Item& /*item*/) {}
    // A file or folder gone, deleted or into the trash (`entry.IntoTrash`).
    virtual void EntryGone(const Item& /*item*/, const WalkEntry& /*entry*/, bool /*isFolder*/) {}
    // A file or folder that could not go; its line is in the item's error log already.
    virtual void EntryFailed(const Item& /*item*/, const EntryFailure& /*failure*/) {}
    // A log (or its folder) that could not be made or written: told once per item.
    virtual void LogFailed(const Item& /*item*/, const std::string& /*hostPath*/,
                           const Result& /*why*/) {}
    // The item's run has ended (or was stopped, or never walked its folder): what it did.
    virtual void ItemFinished(const ItemOutcome& /*outcome*/) {}
    // Asked before every entry: true ends the run where it stands, with its logs whole.
    virtual bool StopRequested() { return false; }
};

// Cleans the items of `request`, one after another. Each item's logs get their header block when
// new; each deletion and failure is logged; a target that may never be emptied, cannot be read,
// or is being cleaned by another process gets one error-log line naming it (a target that is not
// there gets none: it may be meant). An item whose walk fails by an error of its own ends where it
// stands with a line naming its folder, and the next item is cleaned. The root, home and mount
// tree are taken once for the run. Nothing at all happens to the items after a stop.
RunOutcome RunCleaning(const RunRequest& request, RunEvents& events);

} // namespace swh
