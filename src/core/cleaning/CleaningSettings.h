// SPDX-License-Identifier: MIT
#pragma once
// What a cleaning needs of the settings, copied when it starts, so that the options changed
// meanwhile do not reach a run in progress. No Qt.
#include "core/cleaning/CleaningLogs.h"
#include "core/cleaning/CleaningWalk.h"
#include "core/list/ItemRules.h"
#include "core/list/SettingData.h"

#include <cstdint>
#include <ctime>
#include <string>

namespace swh {

class TargetLocks;
class TrashAccess;

struct CleaningSettings {
    // Whether the resident program shows a balloon for each file; a run itself never shows one.
    bool ShowBaloon = true;
    LogSettings Logs;
    WalkSettings Walk;
    // Files changed less than this many minutes before an item's walk begins are kept; 0: none.
    int KeepNewerMinutes = 0;
    // After the other rules, the oldest files go until what stays is under this; 0: no cap.
    std::uint64_t KeepUnderBytes = 0;
    std::string DataFolder; // host, ending in "/"

    // These settings as an item with `rules` of its own has them: each rule it has replaces the
    // options' choice, the others stand.
    CleaningSettings ForItem(const ItemRules& rules) const;

    // The settings record's choices, with where the logs go, the trash files go to when the
    // settings say so, and the locks that keep two processes off one target. The desktop layer
    // makes the one the program uses (desktop/CleaningSetup.h); tests give their own.
    static CleaningSettings From(const ClassSettingData& settings, std::string dataFolder,
                                 const TrashAccess* trash, const TargetLocks* locks = nullptr);
};

// The walk's settings for a walk that begins at the moment `start` of the system clock: the age
// guard's moment is that many minutes of real time before it, whatever local time did meanwhile.
WalkSettings WalkSettingsAt(const CleaningSettings& settings, const std::timespec& start);

} // namespace swh
