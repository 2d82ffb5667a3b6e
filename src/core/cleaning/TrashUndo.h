// SPDX-License-Identifier: MIT
#pragma once
// Taking back the last run of items, and purging what this program moved into the trashes long
// enough ago: both read the record of moved entries, act through the trash's own restore and
// purge (which touch an entry only while it is still the one that was moved), and write down what
// is ours no more. One way for every door: the tray, the editor and the command line.
#include "core/cleaning/TrashAccess.h"
#include "core/cleaning/TrashJournal.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace swh {

// What taking back the last runs would do.
struct UndoPlan {
    struct ItemRun {
        std::string Item; // CP932
        std::string Run;
        std::vector<MovedEntry> Entries; // in the order they were moved
    };
    std::vector<ItemRun> Undoable;
    // Items whose last run deleted for good (the trash was off): nothing of it can come back.
    std::vector<std::string> DeletedForGood;
};
// For every item of the record, or those named in `items` (CP932): its newest run that moved
// something into the trash and has not been taken back, unless a run after it deleted for good.
UndoPlan PlanUndo(const TrashRecordState& state, const std::vector<std::string>& items = {});

struct EntryReturn {
    MovedEntry Entry;
    Result Why;
};

struct UndoOutcome {
    std::uint64_t Restored = 0;
    std::vector<EntryReturn> NotRestored; // each with why: a name taken, not ours any more...
    std::vector<std::string> DeletedForGood;
    Result Record; // the record could not be read or written
    bool NothingToUndo() const { return Restored == 0 && NotRestored.empty(); }
    bool AllBack() const { return NotRestored.empty() && DeletedForGood.empty() && Record.Ok(); }
};
UndoOutcome UndoLastRuns(TrashJournal& journal, const TrashAccess& trash,
                         const std::vector<std::string>& items = {});

struct PurgeOutcome {
    std::vector<MovedEntry> Purged;
    std::vector<EntryReturn> Failed; // still ours and still in the trash; tried again next time
    Result Record;
};
// Deletes for good, with their records, the entries moved before `before` that are still ours.
// `stopRequested` is asked before each entry.
PurgeOutcome PurgeMovedBefore(TrashJournal& journal, const TrashAccess& trash, std::time_t before,
                              const std::function<bool()>& stopRequested = {});

// Drops the records of entries no longer in their trash as moved (emptied with the trash, taken
// out by hand), and returns what stands: the record then counts only what is there.
TrashRecordState ForgetWhatIsGone(TrashJournal& journal, const TrashAccess& trash);

// What this program holds in the trashes by its record: entries and their bytes.
struct TrashHoldings {
    std::uint64_t Entries = 0;
    std::uint64_t Bytes = 0;
};
TrashHoldings HoldingsOf(const TrashRecordState& state);

} // namespace swh
