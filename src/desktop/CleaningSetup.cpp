// SPDX-License-Identifier: MIT
#include "desktop/CleaningSetup.h"

#include "desktop/DataFolder.h"
#include "desktop/Trash.h"
#include "desktop/UserTargetLocks.h"

namespace swh {

CleaningSettings CleaningSettingsFor(const ClassSettingData& settings) {
    // DataFolder() is read at each call, so settings built before DecideDataFolder succeeds point
    // at the executable's folder.
    return CleaningSettings::From(settings, DataFolder(), &DesktopTrash(), &TheUserTargetLocks());
}

TrashJournal ProgramTrashJournal() {
    // The journal's path likewise follows the data folder in use at the call.
    return TrashJournal(TrashJournal::PathIn(DataFolder()));
}

} // namespace swh
