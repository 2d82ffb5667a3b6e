// SPDX-License-Identifier: MIT
#include "core/cleaning/CleaningSettings.h"

namespace swh {

WalkSettings WalkSettingsAt(const CleaningSettings& settings, const std::timespec& start) {
    WalkSettings walk = settings.Walk;
    // Counted on the system clock: in local time, the hour after a change to summer time (or
    // before one to winter time) would put the moment an hour ahead, and every file would be old.
    if (settings.KeepNewerMinutes > 0)
        walk.KeepChangedAfter = {start.tv_sec - settings.KeepNewerMinutes * 60L, start.tv_nsec};
    return walk;
}

CleaningSettings CleaningSettings::ForItem(const ItemRules& rules) const {
    CleaningSettings settings = *this;
    settings.KeepNewerMinutes = rules.KeepNewerMinutes.value_or(KeepNewerMinutes);
    settings.Walk.MoveToTrash = rules.MoveToTrash.value_or(Walk.MoveToTrash);
    settings.KeepUnderBytes = rules.KeepUnderBytes.value_or(KeepUnderBytes);
    return settings;
}

CleaningSettings CleaningSettings::From(const ClassSettingData& s, std::string dataFolder,
                                        const TrashAccess* trash, const TargetLocks* locks) {
    CleaningSettings settings;
    settings.ShowBaloon = s.ShowBaloon != 0;
    settings.Logs = LogSettings{s.MakeDeleteLog != 0, s.SepDeleteLog != 0, s.MakeErrorLog != 0,
                                s.SepErrorLog != 0};
    settings.Walk.NotDeleteSubFolder = s.NotDeleteSubFolder != 0;
    settings.Walk.MoveToTrash = s.MoveToTrash != 0;
    settings.Walk.Trash = trash;
    settings.Walk.Locks = locks;
    settings.KeepNewerMinutes = s.KeepNewerMinutes;
    settings.DataFolder = std::move(dataFolder);
    return settings;
}

} // namespace swh
