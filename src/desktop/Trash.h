// SPDX-License-Identifier: MIT
#pragma once
// Moving one entry of an open folder into the desktop's trash, where the desktop's trash window
// lists it and can put it back where it was. The trash is the one on the entry's own file system:
// the home trash ($XDG_DATA_HOME/Trash) when the entry lies on the home trash's file system, else
// the trash at the top of the entry's file system ($topdir/.Trash/$uid in a .Trash that root made,
// else $topdir/.Trash-$uid).
// Nothing is ever copied: an entry that no trash of its own file system can take stays where it is.
#include "core/cleaning/TrashAccess.h"
#include "system/DateTime.h"
#include "system/Directory.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>

namespace swh {

// One cleaning's way into the trashes. It keeps the trashes it has opened, so a folder of many
// files costs a few calls per file; make a new one for each cleaning, so a trash that the user
// removed or made meanwhile is looked at afresh. Not for use by two threads at once.
class TrashPlacement : public TrashMover {
public:
    // Reads the home trash's place from the environment ($XDG_DATA_HOME when absolute, else
    // $HOME/.local/share).
    TrashPlacement();
    ~TrashPlacement() override;
    TrashPlacement(const TrashPlacement&) = delete;
    TrashPlacement& operator=(const TrashPlacement&) = delete;

    // Moves the entry `hostName` of `folder` into the trash of its file system. The record is
    // written first, under a name not yet taken in that trash; then the entry is renamed from
    // `folder`'s descriptor, so an entry swapped for a link is moved as that link, never followed.
    // `originalHostPath` is the entry's absolute path as the user knows it, written into the
    // record of the home trash (a path that is not absolute is refused there); a top trash's
    // record holds the path below its top, as the kernel knows the folder. `deletionTime` is the
    // local time the record gives (swh::Now() at the move). Only what is not a folder is moved:
    // an entry swapped for a folder just before the rename is moved back to its name (with the
    // error ESTALE), so nothing that a walk has not looked at ever lands in the trash.
    TrashResult Move(const Directory& folder, const std::string& hostName,
                     const std::string& originalHostPath, TDateTime deletionTime) override;
    // The same for a sub-folder, moved whole and then checked (see TrashMover).
    TrashResult MoveFolder(const Directory& folder, const std::string& hostName,
                           const std::string& originalHostPath, TDateTime deletionTime,
                           const FolderCheck& stillAllGoes) override;

    // The owner a shared $topdir/.Trash must have to be used: root, the administrator who makes
    // it for every user. Tests, which make their .Trash as whoever runs them, set another.
    uid_t AdministratorUidForTesting = 0;

    struct OpenTrash; // a trash's files/ and info/ held open

private:
    // Move and MoveFolder: a folder is moved only with `folderCheck`, anything else only without.
    TrashResult MoveEntry(const Directory& folder, const std::string& hostName,
                          const std::string& originalHostPath, TDateTime deletionTime,
                          const FolderCheck* folderCheck);
    // The trash, made when missing; its Error tells why it cannot be used, if so.
    const OpenTrash& HomeTrash();
    // The trash at the top of the mount holding the folder, and the folder's path below that
    // top; null when no path leads to the folder any more.
    const OpenTrash* TopTrash(int folderFd, dev_t device, std::string& relativeFolder);

    // The top trash and the path below its top of the folder met last: a walk moves the files
    // of one folder after another, and finding the top costs a look at every folder above.
    struct FolderPlace {
        dev_t Device;
        ino_t Inode;
        const OpenTrash* Top;
        std::string RelativeFolder;
    };

    std::string homeTrashPath_;                              // empty when no home is known
    std::optional<dev_t> homeDevice_;                        // where the home trash is or would be
    std::unique_ptr<OpenTrash> home_;                        // once made
    std::map<std::string, std::unique_ptr<OpenTrash>> tops_; // by top folder
    std::optional<FolderPlace> lastFolder_;
};

// A trash is known by where it is, never by its name alone: the home trash ($XDG_DATA_HOME/Trash,
// by identity, so a link to it counts too), and the trashes at the top of a file system
// ($topdir/.Trash-$uid, and $topdir/.Trash that holds $topdir/.Trash/$uid). A folder a user named
// ".Trash-2019" or "Trash" anywhere else is a folder like any other.

// True when `folder` is a trash or lies inside one. Emptying a trash into a trash is not what
// anyone means: such a target is emptied for real.
bool LiesInsideTrash(const Directory& folder);

// True when `folder`, met by the name `hostName` in its parent, is itself a trash. A walk that
// moves files into trashes leaves such a sub-folder alone: the trash it fills may be that very
// folder.
bool IsTrashFolder(const Directory& folder, const std::string& hostName);

// The info/ folder of the trash whose files/ is `folder`, or a closed Directory when `folder` is
// not a trash's files/. Whoever empties files/ removes the records of what went with it.
Directory TrashRecordsOf(const Directory& folder);

// The desktop's trashes as the cleaning asks for them: the functions above, and a new
// TrashPlacement for each walk.
const TrashAccess& DesktopTrash();

// The record's Path value: every byte but letters, digits, "-._~" and "/" as %XX.
std::string PercentEncodedPath(const std::string& hostPath);

} // namespace swh
