// SPDX-License-Identifier: MIT
#pragma once
// The settings record. Both windows hold one (ListEditorWindow::ClassSettingData and
// TrayCleaner::ClassSettingData name this one definition), so fields and defaults cannot drift.
#include <cstdint>
#include <string>

namespace swh {

// The age guard's range in minutes: up to a year.
inline constexpr int MaxKeepNewerMinutes = 365 * 24 * 60;
// How long what this program moved into the trash may stay there at most, in days: ten years.
inline constexpr int MaxTrashKeepDays = 3650;

// The units the age guard is given in; it is stored in minutes whatever the unit.
enum class AgeUnit { Minutes, Hours, Days };
inline constexpr int MinutesPer(AgeUnit unit) {
    return unit == AgeUnit::Days ? 24 * 60 : unit == AgeUnit::Hours ? 60 : 1;
}
struct AgeInUnit {
    int Count = 0;
    AgeUnit Unit = AgeUnit::Minutes;
};
// Minutes in the largest unit that holds them whole: 43200 is 30 days, 120 two hours, 90 is 90
// minutes; 0 is 0 minutes.
inline constexpr AgeInUnit AgeOfMinutes(int minutes) {
    for (const AgeUnit unit : {AgeUnit::Days, AgeUnit::Hours})
        if (minutes > 0 && minutes % MinutesPer(unit) == 0)
            return {minutes / MinutesPer(unit), unit};
    return {minutes, AgeUnit::Minutes};
}

struct ClassSettingData {
    std::uint8_t ShowMainWindow = 1;
    std::uint8_t ShowBaloon = 1;
    std::uint8_t RegistStartup = 0;
    std::uint8_t MakeDeleteLog = 1;
    std::uint8_t SepDeleteLog = 0;
    std::uint8_t MakeErrorLog = 1;
    std::uint8_t SepErrorLog = 0;
    std::uint8_t NotDeleteSubFolder = 0;
    std::string DefaultList; // CP932 path of the list loaded at start; may be empty
    // Options added after the twelve lines of the original file. Each is a line of its own, written
    // only when it differs from its default, so a file with every default stays as it was.
    std::uint8_t MoveToTrash = 0; // the walk moves files into the desktop's trash, not deleting
    int KeepNewerMinutes = 0;     // files changed less than this many minutes ago stay; 0 is off
    // What this program moved into the trash is deleted for good this many days later; 0 is off.
    int TrashKeepDays = 0;

    bool operator==(const ClassSettingData&) const = default;
};

} // namespace swh
