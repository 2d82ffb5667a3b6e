// SPDX-License-Identifier: MIT
#include "core/cleaning/ItemCleaning.h"

#include "core/cleaning/EngineTexts.h"
#include "system/Clock.h"
#include "system/ErrorText.h"
#include "system/HostPath.h"

#include <cerrno>
#include <exception>

namespace swh {
namespace {

// Writes what the walk reports into the item's logs and balloons.
class LoggingObserver : public WalkObserver {
public:
    LoggingObserver(CleaningLogs& logs, CleaningReport& report, bool showBaloon)
        : logs_(logs), report_(report), showBaloon_(showBaloon) {}

    void FileDeleted(const WalkEntry& file) override {
        if (showBaloon_)
            report_.Balloon(texts::Confirmation(), texts::Deleted());
        logs_.WriteDeleteLog(file.Name, true);
        report_.FileGone();
        ++run_.FilesGone;
        run_.BytesGone += file.Size;
    }
    void FileNotDeleted(const WalkEntry& file) override {
        if (showBaloon_)
            report_.Balloon(texts::Error(), texts::NotDeleted());
        logs_.WriteErrorLog(file.Name, true);
    }
    void FileKept(const WalkEntry&, KeepReason) override { ++run_.FilesKept; }
    void FolderRemoved(const WalkEntry& folder) override {
        logs_.WriteDeleteLog(folder.Name, false);
    }
    void FolderNotRemoved(const WalkEntry& folder) override {
        logs_.WriteErrorLog(folder.Name, false);
    }
    void FolderKept(const WalkEntry& folder, KeepReason why) override {
        // Another file system below the target is reported like a folder left standing; what
        // the options keep is no failure.
        if (why == KeepReason::OtherFileSystem)
            logs_.WriteErrorLog(folder.Name, false);
    }
    void TargetRefused(const std::string& folder) override {
        // One line naming the folder, so that the user can see why the item did nothing.
        logs_.WriteErrorLog(folder, false);
    }
    void TargetUnreachable(const std::string& folder, int error) override {
        run_.TargetError = error;
        // A folder that is not there may be meant (a removable disk, a folder made later): the
        // last run says so, not a line and a notice at every minute the item is due.
        if (error == ENOENT)
            return;
        // A folder that is never cleaned would otherwise pass for one with nothing to clean.
        const std::string reason = ErrorReasonText(error);
        logs_.WriteErrorLog(texts::TargetUnreadableLogEntry(folder, reason), false);
        report_.Failure(texts::Error(), texts::TargetUnreadable(folder, reason));
    }
    bool StopRequested() override { return report_.StopRequested(); }

    ItemRun& Run() { return run_; }

private:
    ItemRun run_;
    CleaningLogs& logs_;
    CleaningReport& report_;
    bool showBaloon_;
};

} // namespace

WalkSettings WalkSettingsAt(const CleaningSettings& settings, const std::timespec& start) {
    WalkSettings walk = settings.Walk;
    // Counted on the system clock: in local time, the hour after a change to summer time (or
    // before one to winter time) would put the moment an hour ahead, and every file would be old.
    if (settings.KeepNewerMinutes > 0)
        walk.KeepChangedAfter = {start.tv_sec - settings.KeepNewerMinutes * 60L, start.tv_nsec};
    return walk;
}

CleaningSettings CleaningSettings::From(const ClassSettingData& s, std::string dataFolder,
                                        const TrashAccess* trash) {
    CleaningSettings settings;
    settings.ShowBaloon = s.ShowBaloon != 0;
    settings.Logs = LogSettings{s.MakeDeleteLog != 0, s.SepDeleteLog != 0, s.MakeErrorLog != 0,
                                s.SepErrorLog != 0};
    settings.Walk.NotDeleteSubFolder = s.NotDeleteSubFolder != 0;
    settings.Walk.MoveToTrash = s.MoveToTrash != 0;
    settings.Walk.Trash = trash;
    settings.KeepNewerMinutes = s.KeepNewerMinutes;
    settings.DataFolder = std::move(dataFolder);
    return settings;
}

void CleanItem(const Item& item, const CleaningSettings& settings, CleaningReport& report,
               const WalkHooks& hooks) {
    // The program is ending: the items after a stopped walk get no log headers either.
    if (report.StopRequested())
        return;
    report.ItemStarted(item.Name());
    CleaningLogs logs(settings.Logs, settings.DataFolder, item.Name(),
                      [&report](const std::string& hostPath, int error) {
                          report.Failure(texts::Error(),
                                         texts::LogNotWritable(Cp932FromHostName(hostPath),
                                                               ErrorReasonText(error)));
                      });
    logs.WriteLogHeaders(item.FolderPath());
    LoggingObserver observer(logs, report, settings.ShowBaloon);
    observer.Run().ItemName = item.Name();
    observer.Run().Started = Now();
    CleaningWalk walk(WalkSettingsAt(settings, NowMoment()), WalkMode::Clean, observer);
    walk.HooksForTesting = hooks;
    try {
        walk.CleanFolder(item.FolderPath(), *item.Exclusions);
    } catch (const std::exception&) {
        // Nothing the walk calls throws but for want of memory. The item's walk ends where it
        // stands, which its error log and a notice say; the next item is cleaned.
        logs.WriteErrorLog(item.FolderPath(), false);
        report.Failure(texts::Error(), texts::WalkInterrupted(item.Name()));
    }
    report.ItemFinished(observer.Run());
}

void ReportInterruptedItem(const Item& item, const CleaningSettings& settings,
                           CleaningReport& report) noexcept {
    try {
        CleaningLogs logs(settings.Logs, settings.DataFolder, item.Name());
        logs.WriteErrorLog(item.FolderPath(), false);
    } catch (...) {
        // Out of memory even for a line: the notice below is all that can be said.
    }
    try {
        report.Failure(texts::Error(), texts::WalkInterrupted(item.Name()));
    } catch (...) {
    }
}

} // namespace swh
