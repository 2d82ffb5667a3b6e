// SPDX-License-Identifier: MIT
#pragma once
// Cleaning one item from start to end: its log headers, then the walk of its target folder, each
// file and folder logged and each file reported with a balloon. No Qt: the resident form runs it
// on its worker thread, with what the user sees of it carried back by a CleaningReport.
#include "core/cleaning/CleaningLogs.h"
#include "core/cleaning/CleaningWalk.h"
#include "core/cleaning/Item.h"
#include "core/list/SettingData.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

namespace swh {

class TrashAccess;

// What a cleaning needs of the settings, copied when it starts.
struct CleaningSettings {
    bool ShowBaloon = true;
    LogSettings Logs;
    WalkSettings Walk;
    // Files changed less than this many minutes before an item's walk begins are kept; 0: none.
    int KeepNewerMinutes = 0;
    std::string DataFolder; // host, ending in "/"

    // `trash`: where files go when the settings say so (the desktop's, DesktopTrash()).
    static CleaningSettings From(const ClassSettingData& settings, std::string dataFolder,
                                 const TrashAccess* trash);
};

// What one item's run did: when it began, how many files went (deleted or into the trash) and
// stayed, and the bytes that went.
struct ItemRun {
    std::string ItemName; // CP932
    TDateTime Started = 0.0;
    std::uint64_t FilesGone = 0;
    std::uint64_t FilesKept = 0;
    std::uint64_t BytesGone = 0;
    // Why the target could not be opened or listed (errno; ENOENT: it is not there), else 0.
    int TargetError = 0;
};

// What a cleaning tells the user, called on the thread that cleans.
class CleaningReport {
public:
    virtual ~CleaningReport() = default;
    // An item's run has ended (or was stopped): what it did.
    virtual void ItemFinished(const ItemRun&) {}
    virtual void ItemStarted(const std::string& itemName) = 0;
    // A balloon (CP932 texts); only asked for when balloons are on.
    virtual void Balloon(const std::string& title, const std::string& text) = 0;
    virtual void FileGone() = 0;
    // A failure the user must see whatever the balloon setting (CP932 texts): a log that cannot
    // be written, a walk ended by an error.
    virtual void Failure(const std::string& title, const std::string& text) = 0;
    // True ends the cleaning at the next entry.
    virtual bool StopRequested() = 0;
};

// The walk's settings for a walk that begins at the moment `start` of the system clock: the age
// guard's moment is that many minutes of real time before it, whatever local time did meanwhile.
WalkSettings WalkSettingsAt(const CleaningSettings& settings, const std::timespec& start);

// Cleans one item: both logs get their header block when new, then the target folder is walked,
// each deletion and failure logged; a target that may never be emptied gets one error-log line
// naming it, and one that cannot be opened or listed a line naming it and the reason, and a
// failure. A target that is not there is only said by the run's TargetError. A log that cannot be
// written is reported once as a failure; a walk ended by an error gets an error-log line naming the
// folder and a failure. Nothing at all happens once a stop has been asked for.
void CleanItem(const Item& item, const CleaningSettings& settings, CleaningReport& report,
               const WalkHooks& hooks = {});

// For an item whose cleaning ended by an error that CleanItem could not catch itself: an
// error-log line naming its folder, where the log can be written, and a failure.
void ReportInterruptedItem(const Item& item, const CleaningSettings& settings,
                           CleaningReport& report) noexcept;

} // namespace swh
