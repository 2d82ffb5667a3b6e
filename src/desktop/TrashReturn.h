// SPDX-License-Identifier: MIT
#pragma once
// Taking an entry this program moved into a trash out again: back to where it was (an undo), or
// out of the world (a purge of what is old). Both first make sure the entry is still the one that
// was moved: the same name in files/, its .trashinfo still saying what was written, the same
// device and inode. What the user restored, renamed or put there is never touched.
#include "core/cleaning/TrashAccess.h"
#include "system/Result.h"

namespace swh {

Result RestoreMovedEntry(const MovedEntry& entry);
Result PurgeMovedEntry(const MovedEntry& entry);
bool MovedEntryStillThere(const MovedEntry& entry);

// The Path= (decoded) and DeletionDate= of a .trashinfo's text; empty when it has none.
struct TrashInfoFields {
    std::string Path;
    std::string DeletionDate;
};
TrashInfoFields ReadTrashInfo(const std::string& text);

} // namespace swh
