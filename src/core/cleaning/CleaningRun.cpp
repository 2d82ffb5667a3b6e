// SPDX-License-Identifier: MIT
#include "core/cleaning/CleaningRun.h"

#include "core/cleaning/EngineTexts.h"
#include "core/cleaning/RecordingTrash.h"
#include "core/cleaning/SizeCap.h"
#include "core/cleaning/TargetLocks.h"
#include "core/cleaning/TrashJournal.h"
#include "system/Clock.h"
#include "system/ErrorText.h"
#include "system/FileOps.h"
#include "system/FolderStatus.h"
#include "system/HostPath.h"

#include <cerrno>
#include <ctime>
#include <exception>
#include <memory>
#include <new>
#include <optional>

namespace swh {

std::uint64_t RunOutcome::FilesGone() const {
    std::uint64_t sum = 0;
    for (const ItemOutcome& item : Items)
        sum += item.FilesGone;
    return sum;
}

std::uint64_t RunOutcome::FilesTrashed() const {
    std::uint64_t sum = 0;
    for (const ItemOutcome& item : Items)
        sum += item.FilesTrashed;
    return sum;
}

std::uint64_t RunOutcome::FilesKept() const {
    std::uint64_t sum = 0;
    for (const ItemOutcome& item : Items)
        sum += item.FilesKept;
    return sum;
}

std::uint64_t RunOutcome::BytesGone() const {
    std::uint64_t sum = 0;
    for (const ItemOutcome& item : Items)
        sum += item.BytesGone;
    return sum;
}

std::uint64_t RunOutcome::Failures() const {
    std::uint64_t sum = 0;
    for (const ItemOutcome& item : Items)
        sum += item.Failed.size() + item.LogFailures;
    return sum;
}

bool RunOutcome::HasFailures() const {
    for (const ItemOutcome& item : Items)
        if (item.HasFailures())
            return true;
    return false;
}

namespace {

// Writes what the walk of one item reports into its logs and its outcome, and passes it on.
class ItemObserver : public WalkObserver {
public:
    ItemObserver(const Item& item, CleaningLogs& logs, RunEvents& events, ItemOutcome& outcome)
        : item_(item), logs_(logs), events_(events), outcome_(outcome) {}

    void FileDeleted(WalkEntry&& file) override {
        logs_.WriteDeleteLog(file.Name, true);
        ++outcome_.FilesGone;
        if (file.IntoTrash)
            ++outcome_.FilesTrashed;
        if (file.OverCap)
            ++outcome_.FilesOverCap;
        outcome_.BytesGone += file.Size;
        events_.EntryGone(item_, file, false);
    }
    void FileNotDeleted(const WalkEntry& file, const Result& why) override {
        logs_.WriteErrorLog(file.Name, true);
        Failed(file, false, why);
    }
    void FileKept(WalkEntry&&, KeepReason) override { ++outcome_.FilesKept; }
    // The walk is done with a folder when it says what became of it: the lines of the folder
    // go to disk then, so a process killed outright loses no more than the folder it was in.
    void FolderRemoved(const WalkEntry& folder) override {
        logs_.WriteDeleteLog(folder.Name, false);
        logs_.Flush();
        events_.EntryGone(item_, folder, true);
    }
    void FolderNotRemoved(const WalkEntry& folder, const Result& why) override {
        logs_.WriteErrorLog(folder.Name, false);
        logs_.Flush();
        Failed(folder, true, why);
    }
    void FolderKept(const WalkEntry& folder, KeepReason why) override {
        // Another file system below the target is reported like a folder left standing; what
        // the options keep is no failure.
        if (why == KeepReason::OtherFileSystem) {
            logs_.WriteErrorLog(folder.Name, false);
            Failed(folder, true, Result::Failed(Step::Check, EXDEV));
        }
        logs_.Flush();
    }
    void TargetRefused(const std::string& folder) override {
        // One line naming the folder, so that the user can see why the item did nothing.
        logs_.WriteErrorLog(folder, false);
        outcome_.Target = TargetState::Refused;
    }
    void TargetUnreachable(const std::string& folder, const Result& why) override {
        outcome_.TargetWhy = why;
        // A folder that is not there may be meant (a removable disk, a folder made later): the
        // outcome says so, not a line at every minute the item is due.
        if (why.Error() == ENOENT) {
            outcome_.Target = TargetState::Missing;
            return;
        }
        // A folder that is never cleaned would otherwise pass for one with nothing to clean.
        outcome_.Target = TargetState::Unreadable;
        logs_.WriteErrorLog(texts::TargetUnreadableLogEntry(folder, ErrorReasonText(why.Error())),
                            false);
    }
    void TargetBusy(const std::string& folder) override {
        outcome_.Target = TargetState::Busy;
        logs_.WriteErrorLog(texts::TargetBusyLogEntry(folder), false);
    }
    bool StopRequested() override {
        if (!stopped_ && events_.StopRequested())
            stopped_ = true;
        return stopped_;
    }
    bool Stopped() const { return stopped_; }

private:
    void Failed(const WalkEntry& entry, bool isFolder, const Result& why) {
        outcome_.Failed.push_back({entry.Name, entry.RelativePath, isFolder, why});
        events_.EntryFailed(item_, outcome_.Failed.back());
    }

    const Item& item_;
    CleaningLogs& logs_;
    RunEvents& events_;
    ItemOutcome& outcome_;
    bool stopped_ = false;
};

// An item's walk that ended by an error of its own: a line naming its folder, where the log can
// still be written.
void LogInterrupted(CleaningLogs& logs, const Item& item) noexcept {
    try {
        logs.WriteErrorLog(item.FolderPath(), false);
    } catch (...) {
        // Out of memory even for a line: the outcome is all that can say it.
    }
}

// What a run writes into the record of moved entries: its name, and the record itself.
struct RunRecord {
    std::string Run;
    TrashJournal Journal;
};

// The record is told as the item's logs are, once: a full disk has said so already.
void RecordFailed(const Item& item, RunEvents& events, ItemOutcome& outcome,
                  const RunRecord& record, const Result& why) {
    if (outcome.RecordFailures++ == 0 && outcome.LogFailures == 0) {
        ++outcome.LogFailures;
        events.LogFailed(item, record.Journal.Path(), why);
    }
}

void CleanOneItem(const Item& item, const RunRequest& request, RunEvents& events,
                  ItemOutcome& outcome, RunRecord& record) {
    // The item's own rules replace the options' choices for its walk alone.
    const CleaningSettings settings = request.Settings.ForItem(item.Rules);
    CleaningLogs logs(settings.Logs, settings.DataFolder, item.Name(),
                      [&](const std::string& hostPath, const Result& why) {
                          ++outcome.LogFailures;
                          events.LogFailed(item, hostPath, why);
                      });
    logs.WriteLogHeaders(item.FolderPath());
    if (!CleaningWalk::IsWalkableFolderPath(item.FolderPath())) {
        // Such an item is refused when a list is loaded; a list read by another door still
        // must not pass it in silence.
        outcome.Target = TargetState::NotWalkable;
        logs.WriteErrorLog(item.FolderPath(), false);
        return;
    }
    ItemObserver observer(item, logs, events, outcome);
    WalkSettings walkSettings = WalkSettingsAt(settings, NowMoment());
    // What a size cap takes is planned before anything goes, from what the walk would leave.
    SizeCapPlan cap;
    PlanCapForWalk(item, settings, walkSettings, cap, [&] { return observer.StopRequested(); });
    // Each entry that goes into a trash is written down as it goes, so that the run can be taken
    // back and what it moved purged in time; a record that cannot be written is said as a log is.
    std::optional<RecordingTrash> recording;
    if (walkSettings.MoveToTrash && walkSettings.Trash != nullptr) {
        recording.emplace(
            *walkSettings.Trash, record.Journal, record.Run, item.Name(),
            [&](const Result& why) { RecordFailed(item, events, outcome, record, why); });
        walkSettings.Trash = &*recording;
    }
    CleaningWalk walk(walkSettings, WalkMode::Clean, observer);
    walk.HooksForTesting = request.Hooks;
    try {
        walk.CleanFolder(item.FolderPath(), *item.Exclusions);
    } catch (const std::exception&) {
        // Nothing the walk calls throws but for want of memory. The item's walk ends where it
        // stands, which its error log and its outcome say; the next item is cleaned.
        outcome.Target = TargetState::Interrupted;
        LogInterrupted(logs, item);
        return;
    }
    if (observer.Stopped() && outcome.Target == TargetState::Cleaned)
        outcome.Target = TargetState::Stopped;
    // Which of the item's runs is its last: one that deleted for good cannot be taken back. A
    // user who never had files go into the trash has no record, and gets none for this.
    if (outcome.FilesTrashed > 0 || (outcome.FilesGone > 0 && FileExists(record.Journal.Path())))
        if (const Result written = record.Journal.ItemRan(record.Run, std::time(nullptr),
                                                          item.Name(), outcome.FilesTrashed > 0);
            !written)
            RecordFailed(item, events, outcome, record, written);
}

} // namespace

RunOutcome RunCleaning(const RunRequest& request, RunEvents& events) {
    RunOutcome run;
    RunRequest taken = request;
    // Taken once for the run: a thousand small items due together would otherwise each read the
    // password database and the mount table again.
    std::optional<ProtectedPlaces> places;
    if (taken.Settings.Walk.Places == nullptr) {
        places.emplace();
        taken.Settings.Walk.Places = &*places;
    }
    std::unique_ptr<TrashAccess> runTrash;
    if (taken.Settings.Walk.Trash != nullptr) {
        runTrash = taken.Settings.Walk.Trash->ForOneRun();
        if (runTrash)
            taken.Settings.Walk.Trash = runTrash.get();
    }
    std::unique_ptr<TargetLocks> runLocks;
    if (taken.Settings.Walk.Locks != nullptr) {
        runLocks = taken.Settings.Walk.Locks->ForOneRun();
        if (runLocks)
            taken.Settings.Walk.Locks = runLocks.get();
    }
    RunRecord record{NewRunName(std::time(nullptr)),
                     TrashJournal(TrashJournal::PathIn(taken.Settings.DataFolder))};
    for (const Item& item : taken.Items) {
        // The program is ending: the items after a stopped walk get no log headers either.
        if (events.StopRequested()) {
            run.Stopped = true;
            break;
        }
        events.ItemStarted(item);
        ItemOutcome& outcome = run.Items.emplace_back();
        try {
            outcome.ItemName = item.Name();
            outcome.Folder = item.FolderPath();
            outcome.Started = Now();
            CleanOneItem(item, taken, events, outcome, record);
        } catch (...) {
            // Out of memory before the walk began (the logs' names): the item is said to have
            // ended early, and the next is cleaned, as a file that fails is passed over.
            outcome.Target = TargetState::Interrupted;
        }
        if (outcome.Target == TargetState::Stopped)
            run.Stopped = true;
        events.ItemFinished(outcome);
    }
    return run;
}

} // namespace swh
