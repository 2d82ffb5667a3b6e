// SPDX-License-Identifier: MIT
#pragma once
// What the cleaning needs of the desktop's trash, and no more. The desktop layer gives it
// (desktop/Trash.h, DesktopTrash()); the walk only asks through it, so the cleaning itself knows no
// desktop convention and its tests may give a trash of their own.
#include "system/DateTime.h"
#include "system/Directory.h"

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
};

} // namespace swh
