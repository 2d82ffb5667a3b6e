// SPDX-License-Identifier: MIT
#pragma once
// The log of what was deleted for good from the trash because it had stayed there long enough:
// PurgeLog/Purge.log in the data folder, a log of its own, so that the delete logs keep the form
// they have always had. One line per entry, "yyyy/mm/dd hh:mm<TAB>[File] path" (or "[DIR]"), with
// the path where the entry was before it went into the trash, in CP932.
#include "core/cleaning/TrashAccess.h"
#include "system/DateTime.h"
#include "system/Result.h"

#include <string>
#include <vector>

namespace swh {

// Appends a line for each of `purged`, made at `now`; the folder and the file are made for the
// user alone when missing.
Result WritePurgeLog(const std::string& dataFolder, const std::vector<MovedEntry>& purged,
                     TDateTime now);

} // namespace swh
