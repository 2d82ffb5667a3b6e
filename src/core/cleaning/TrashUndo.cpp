// SPDX-License-Identifier: MIT
#include "core/cleaning/TrashUndo.h"

#include <algorithm>
#include <cerrno>
#include <map>
#include <utility>

namespace swh {
namespace {

// An empty `items` list wants every item.
bool Wanted(const std::vector<std::string>& items, const std::string& item) {
    return items.empty() || std::find(items.begin(), items.end(), item) != items.end();
}

// An entry that is not there any more, or not the one moved, is ours no more: its record goes.
bool NotOursAnyMore(const Result& why) {
    // Any other failure, such as a name taken or no permission, keeps the record so that a later
    // try can act on it.
    return why.Error() == ENOENT || why.Error() == ESTALE;
}

} // namespace

UndoPlan PlanUndo(const TrashRecordState& state, const std::vector<std::string>& items) {
    UndoPlan plan;
    // Each item's runs, oldest first: those it wrote a line for, then those of entries whose
    // run ended before it could write one (a crash), in the order they moved.
    std::vector<std::string> order;
    // For each item, its runs as (run, moved into the trash) pairs, oldest first.
    std::map<std::string, std::vector<std::pair<std::string, bool>>> runs;
    std::map<std::pair<std::string, std::string>, std::vector<MovedEntry>> entries;
    const auto note = [&](const std::string& item) {
        if (runs.find(item) == runs.end()) {
            order.push_back(item);
            // Creates the item's empty list, so later calls see the item as known and `order`
            // keeps each item once.
            runs[item];
        }
    };
    for (const TrashRecordState::ItemRun& run : state.Runs) {
        note(run.Item);
        runs[run.Item].emplace_back(run.Run, run.IntoTrash);
    }
    for (const MovedEntry& entry : state.Entries) {
        note(entry.Item);
        std::vector<std::pair<std::string, bool>>& known = runs[entry.Item];
        // A run with entries but no R line (it ended before ItemRan) is added as a run into the
        // trash. It goes after all of the item's written runs, in the order its entries come.
        if (std::none_of(known.begin(), known.end(),
                         [&](const auto& run) { return run.first == entry.Run; }))
            known.emplace_back(entry.Run, true);
        entries[{entry.Item, entry.Run}].push_back(entry);
    }
    for (const std::string& item : order) {
        if (!Wanted(items, item))
            continue;
        const std::vector<std::pair<std::string, bool>>& itemRuns = runs[item];
        // Newest run first. A run that deleted for good ends the search as DeletedForGood. The
        // first run that still has entries is undoable. A run into the trash whose entries are all
        // gone is passed over, so with runs A then B, where only A's entries stand, A is taken
        // back.
        for (auto run = itemRuns.rbegin(); run != itemRuns.rend(); ++run) {
            if (!run->second) {
                plan.DeletedForGood.push_back(item);
                break;
            }
            if (const auto found = entries.find({item, run->first}); found != entries.end()) {
                plan.Undoable.push_back({item, run->first, found->second});
                break;
            }
        }
    }
    return plan;
}

UndoOutcome UndoLastRuns(TrashJournal& journal, const TrashAccess& trash,
                         const std::vector<std::string>& items) {
    UndoOutcome outcome;
    const TrashRecordState state = journal.Load();
    // When the record cannot be read, nothing is restored or forgotten.
    if (!state.Read) {
        outcome.Record = state.Read;
        return outcome;
    }
    const UndoPlan plan = PlanUndo(state, items);
    outcome.DeletedForGood = plan.DeletedForGood;
    for (const UndoPlan::ItemRun& run : plan.Undoable) {
        // The last moved first: a folder's files come back before what was moved after them.
        for (auto entry = run.Entries.rbegin(); entry != run.Entries.rend(); ++entry) {
            const Result restored = trash.Restore(*entry);
            if (restored)
                ++outcome.Restored;
            else
                outcome.NotRestored.push_back({*entry, restored});
            // A restored entry, or one that is gone or not the moved one (ENOENT, ESTALE), gets a
            // Forget line. Other failures keep the record. `outcome.Record` keeps only the first
            // write error.
            if (restored || NotOursAnyMore(restored))
                if (const Result written = journal.Forget(entry->TrashFolder, entry->TrashName);
                    !written && outcome.Record)
                    outcome.Record = written;
        }
    }
    // This also closes the journal's descriptor, so that its own shared lock does not block the
    // rewrite.
    if (const Result compacted = journal.CompactWhenWasteful(); !compacted && outcome.Record)
        outcome.Record = compacted;
    return outcome;
}

PurgeOutcome PurgeMovedBefore(TrashJournal& journal, const TrashAccess& trash, std::time_t before,
                              const std::function<bool()>& stopRequested) {
    PurgeOutcome outcome;
    const TrashRecordState state = journal.Load();
    if (!state.Read) {
        outcome.Record = state.Read;
        return outcome;
    }
    for (const MovedEntry& entry : state.Entries) {
        // Entries moved at or after `before` stay untouched.
        if (entry.MovedAt >= before)
            continue;
        // Asked only for entries due for purging. Those purged before the stop are already
        // forgotten.
        if (stopRequested && stopRequested())
            break;
        const Result purged = trash.Purge(entry);
        if (purged)
            outcome.Purged.push_back(entry);
        else if (!NotOursAnyMore(purged))
            outcome.Failed.push_back({entry, purged});
        if (purged || NotOursAnyMore(purged))
            if (const Result written = journal.Forget(entry.TrashFolder, entry.TrashName);
                !written && outcome.Record)
                outcome.Record = written;
    }
    if (const Result compacted = journal.CompactWhenWasteful(); !compacted && outcome.Record)
        outcome.Record = compacted;
    return outcome;
}

TrashRecordState ForgetWhatIsGone(TrashJournal& journal, const TrashAccess& trash) {
    TrashRecordState state = journal.Load();
    if (!state.Read)
        return state;
    std::vector<MovedEntry> standing;
    for (MovedEntry& entry : state.Entries) {
        // An entry no longer there is dropped from the returned Entries even if its Forget line
        // fails. `state.Read` keeps the first such error.
        if (trash.StillThere(entry))
            standing.push_back(std::move(entry));
        else if (const Result written = journal.Forget(entry.TrashFolder, entry.TrashName);
                 !written && state.Read)
            state.Read = written;
    }
    state.Entries = std::move(standing);
    if (const Result compacted = journal.CompactWhenWasteful(); !compacted && state.Read)
        state.Read = compacted;
    return state;
}

TrashHoldings HoldingsOf(const TrashRecordState& state) {
    TrashHoldings holdings;
    for (const MovedEntry& entry : state.Entries) {
        ++holdings.Entries;
        // A folder's bytes are the sum recorded when it moved; nothing is measured again here.
        holdings.Bytes += entry.Bytes;
    }
    return holdings;
}

} // namespace swh
