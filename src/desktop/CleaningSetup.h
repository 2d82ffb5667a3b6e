// SPDX-License-Identifier: MIT
#pragma once
// The one place where a cleaning's settings are put together as the program runs them: the
// settings record's choices, the logs in the data folder, the desktop's trash and the user's
// target locks. The tray, the editor and the command line all take them from here, and the record
// of what the program moved into the trash.
#include "core/cleaning/CleaningSettings.h"
#include "core/cleaning/TrashJournal.h"

namespace swh {

CleaningSettings CleaningSettingsFor(const ClassSettingData& settings);

// The record of moved entries this program keeps in its data folder.
TrashJournal ProgramTrashJournal();

} // namespace swh
