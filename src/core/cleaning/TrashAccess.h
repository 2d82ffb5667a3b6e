// SPDX-License-Identifier: MIT
#pragma once
// What the cleaning needs of the desktop's trash, and no more. The desktop layer gives it
// (desktop/Trash.h, DesktopTrash()); the walk only asks through it, so the cleaning itself knows no
// desktop convention and its tests may give a trash of their own.
#include "system/DateTime.h"
#include "system/Directory.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

namespace swh {

enum class TrashOutcome {
    Moved,    // in the trash's files/, with its record in info/
    NoTrash,  // no trash could be found or made for the entry's file system; the entry stays
    NotMoved, // the entry could not go into the trash (gone, no permission, a mount point, a
              // folder in its place...); it stays, and no record of it is left behind
};

struct TrashResult {
    TrashOutcome Outcome = TrashOutcome::NotMoved;
    Result Why;              // the step that failed and why; Ok when moved
    std::string TrashFolder; // host path of the trash used or tried (its files/ and info/ parent)
    std::string TrashName;   // the entry's name in files/ when moved
    // When moved: the record's Path= (before its percent-encoding) and DeletionDate= as written,
    // and what was moved, so that it can be known again as the same entry.
    std::string RecordPath;
    std::string DeletionDate;
    bool IsFolder = false;
    std::uint64_t Bytes = 0; // a file's size (a folder's is not known here)
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
};

// An entry this program moved into a trash, as its record of moved entries keeps it: enough to
// know it again in the trash (its name, its .trashinfo as written, its identity) and to put it
// back where it was.
struct MovedEntry {
    std::string Run;          // the run that moved it: sortable, newest last
    std::time_t MovedAt = 0;  // system time of the move
    std::string Item;         // the item's name, CP932
    std::string TrashFolder;  // host path of the trash (the parent of its files/ and info/)
    std::string TrashName;    // its name in files/
    std::string OriginalPath; // host path where it was
    std::string RecordPath;   // its record's Path=, decoded
    std::string DeletionDate; // its record's DeletionDate=
    std::uint64_t Bytes = 0;  // a file's size; a folder's files' sizes together
    bool IsFolder = false;
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
};

// One walk's way into the trashes. Not for use by two threads at once.
class TrashMover {
public:
    virtual ~TrashMover() = default;
    // Moves the entry `hostName` of `folder` (not a folder itself) into the trash of its file
    // system; `originalHostPath` is the entry's absolute path as the user knows it, and
    // `deletionTime` the local time the record gives.
    virtual TrashResult Move(const Directory& folder, const std::string& hostName,
                             const std::string& originalHostPath, TDateTime deletionTime) = 0;
    // Moves the sub-folder `hostName` of `folder` whole into the trash, as one entry with one
    // record. Once it is there, `stillAllGoes` is given it, opened in the trash: false (it is not
    // what was looked at before, or holds what must stay) sends it back to its name with the error
    // ESTALE, and so does a folder that arrived as something else. Should the name be taken by
    // then, it stays in the trash with its record (TrashName is set).
    using FolderCheck = std::function<bool(const Directory& moved)>;
    virtual TrashResult MoveFolder(const Directory& folder, const std::string& hostName,
                                   const std::string& originalHostPath, TDateTime deletionTime,
                                   const FolderCheck& stillAllGoes) = 0;

    // Runs just before each rename into a trash, with the entry's name; tests swap entries here.
    std::function<void(const std::string& hostName)> BeforeRenameForTesting;
};

class TrashAccess {
public:
    virtual ~TrashAccess() = default;
    // True when `folder` is a trash or lies inside one: such a target is emptied for real.
    virtual bool LiesInsideTrash(const Directory& folder) const = 0;
    // True when `folder`, met by the name `hostName` in its parent, is itself a trash, which a
    // walk that fills trashes leaves alone.
    virtual bool IsTrashFolder(const Directory& folder, const std::string& hostName) const = 0;
    // The info/ folder of the trash whose files/ is `folder`, else a closed Directory.
    virtual Directory TrashRecordsOf(const Directory& folder) const = 0;
    // A way into the trashes for one walked target; each walk makes its own, so a trash that the
    // user removed or made meanwhile is looked at afresh.
    virtual std::unique_ptr<TrashMover> NewMover() const = 0;
    // The same trashes for the items of one run, with what cannot change within it looked up once
    // (on the run's thread); null when there is nothing to keep.
    virtual std::unique_ptr<TrashAccess> ForOneRun() const { return nullptr; }

    // Puts `entry` back at its original path, when it is still the entry that was moved (its
    // name, its record as written, its identity; else ESTALE), by one rename that never replaces
    // (a name taken: EEXIST), making the folders on the way that are gone; then removes its
    // record. What is not ours any more is never touched.
    virtual Result Restore(const MovedEntry& entry) const = 0;
    // Whether `entry` still stands in its trash as moved (its name, its identity): a quick look,
    // for counting what is ours there and dropping the records of what is gone.
    virtual bool StillThere(const MovedEntry& entry) const = 0;
    // Deletes `entry` for good with its record, on the same conditions; a folder is removed by a
    // walk that follows no link and enters no other file system. ENOENT: it is not there.
    virtual Result Purge(const MovedEntry& entry) const = 0;
};

} // namespace swh
