// SPDX-License-Identifier: MIT
#pragma once
// The one place where a cleaning's settings are put together as the program runs them: the
// settings record's choices, the logs in the data folder, the desktop's trash and the user's
// target locks. The tray, the editor and the command line all take them from here.
#include "core/cleaning/CleaningSettings.h"

namespace swh {

CleaningSettings CleaningSettingsFor(const ClassSettingData& settings);

} // namespace swh
