// SPDX-License-Identifier: MIT
#pragma once
// The cleaning walk: empties one target folder depth-first, every step relative to an open
// folder descriptor and never following a link (see system/Directory.h), so nothing outside the
// target can be reached, whatever the tree holds or how it changes meanwhile. No Qt: the resident
// form runs it on a worker thread, and the preview runs the very same walk in a mode that decides
// everything alike and changes nothing.
#include "core/cleaning/AgeGuard.h"
#include "core/cleaning/ExclusionPattern.h"
#include "core/cleaning/WholeFolderScan.h"
#include "system/Result.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace swh {

class ChangeWatch;
class Directory;
class FolderEmptier;
class ProtectedPlaces;
class SizeLookAhead;
struct EmptyingJob;
class TargetLocks;
struct DirectoryEntry;
class TrashAccess;
class TrashMover;

enum class WalkMode {
    Clean,   // delete files, remove emptied sub-folders, give kept files their write permission
    Preview, // report what Clean would do now; nothing on disk changes
};

// The settings a walk follows, copied when it starts, so that the options changed meanwhile do
// not reach a walk in progress.
struct WalkSettings {
    bool NotDeleteSubFolder = false; // sub-folders are neither entered nor removed
    // Files go into the desktop's trash of their file system instead of being deleted; one that
    // no trash can take stays. A target inside a trash is emptied for real.
    bool MoveToTrash = false;
    // The desktop's trashes, given from above; without them, with MoveToTrash every file stays.
    const TrashAccess* Trash = nullptr;
    // Files written, renamed in or otherwise changed after this moment are kept (a download in
    // progress); 0 seconds: no such guard.
    std::timespec KeepChangedAfter{};
    // Of the files the age guard keeps, those that go all the same to bring the target under its
    // size cap; none without.
    const CapTakenFiles* CapTakes = nullptr;
    // The root, home and mount tree as taken once for all the items of a run, on the thread that
    // walks; without them, the walk looks them up for its target itself.
    ProtectedPlaces* Places = nullptr;
    // The locks that keep another process off a target while it is cleaned; without them, no
    // lock is taken. The preview takes none: it changes nothing.
    const TargetLocks* Locks = nullptr;
};

// Why a file or folder stays.
enum class KeepReason {
    Pattern,         // an exclusion pattern of the item matched the file's name
    TooNew,          // written or changed too recently: it may still be being written
    SubFolderOption, // sub-folders are not touched
    OtherFileSystem, // a mount point: another file system is not the item's to empty
    HoldsKeptFiles,  // a folder that still holds what the item's rules keep
    TrashFolder,     // a trash met on the way while files go to the trash: it may be the very one
    RefusedTarget,   // the target itself may never be emptied (root, home, pseudo file system)
};

// Points of a walk where tests act, on the walk's thread.
struct WalkHooks {
    // Just before the walk enters a sub-folder, with its host name.
    std::function<void(const std::string& hostName)> BeforeEnteringSubFolder;
    // Just before a file or a folder is renamed into its trash, with its host name.
    std::function<void(const std::string& hostName)> BeforeMovingToTrash;
    // Once a folder moved whole into the trash is checked again: just after the check has listed
    // one of its folders, with the folder's host path below the target.
    std::function<void(const std::string& relativePath)> AfterCheckListedFolder;
    // Just after the target is opened: a failure returned fails its listing so, as a failing disk
    // would.
    std::function<Result()> TargetListing;
};

// One file or folder the walk met.
struct WalkEntry {
    std::string Name;         // the bare name in CP932, as the logs write it
    std::string RelativePath; // host path below the target (filled in Preview mode only)
    std::uint64_t Size = 0;   // bytes of a file (in Clean mode, of a file that goes)
    std::string Pattern;      // the pattern that kept a file (CP932; Preview mode only)
    // A folder that would go into the trash whole (Preview mode only): its entries, itself
    // included, with their bytes in Size.
    std::uint64_t WholeEntries = 0;
    // It went (or would go) into the trash rather than being deleted.
    bool IntoTrash = false;
    // A file the age guard would keep that goes for the size cap.
    bool OverCap = false;
    // Preview mode only, of a file: its inode, and the time its age is judged by.
    std::uint64_t Inode = 0;
    std::timespec Judged{};
};

// What the walk reports, in walk order, on the thread that runs it. In Preview mode a deletion
// or removal is one that would happen; nothing can fail.
class WalkObserver {
public:
    virtual ~WalkObserver() = default;
    // A file gone: deleted, or into the trash when `file.IntoTrash`. The file's entry is the
    // observer's to keep (a preview keeps its path as a row), as is that of a file kept.
    virtual void FileDeleted(WalkEntry&& file) = 0;
    // A file that could not go, and why.
    virtual void FileNotDeleted(const WalkEntry& file, const Result& why) = 0;
    virtual void FileKept(WalkEntry&& file, KeepReason why) = 0;
    virtual void FolderRemoved(const WalkEntry& folder) = 0;
    // A folder that could not go, and why: the reason it could not be read, where it could not,
    // else why its removal failed (ENOTEMPTY: it still holds what could not go).
    virtual void FolderNotRemoved(const WalkEntry& folder, const Result& why) = 0;
    virtual void FolderKept(const WalkEntry& folder, KeepReason why) = 0;
    // The target folder itself (its CP932 path) may never be emptied; nothing was touched.
    virtual void TargetRefused(const std::string& folder) = 0;
    // The target folder (its CP932 path) could not be opened or listed, for the reason `why`
    // (ENOENT: it is not there); nothing was touched.
    virtual void TargetUnreachable(const std::string& folder, const Result& why) = 0;
    // Another process is cleaning the target folder (its CP932 path) right now; nothing was
    // touched. Only a cleaning takes the lock, so only a cleaning hears this.
    virtual void TargetBusy(const std::string& /*folder*/) {}
    // Asked before every entry: true ends the walk where it stands.
    virtual bool StopRequested() = 0;
};

class CleaningWalk {
public:
    CleaningWalk(const WalkSettings& settings, WalkMode mode, WalkObserver& observer);
    ~CleaningWalk();

    // Walks the target `folder` (CP932, as the list holds it) with the item's `exclusions`. A
    // folder that is empty, relative or not held exactly by a host path is not walked and nothing
    // is reported (the resident form refuses such an item when it loads the list); one that is
    // missing or cannot be opened or listed is reported unreachable, one that may never be emptied
    // refused.
    void CleanFolder(const std::string& folder, const ExclusionList& exclusions);

    // A target folder that may be walked at all: absolute, and held exactly by a host path.
    static bool IsWalkableFolderPath(const std::string& folder);

    // Tests swap entries at these points.
    WalkHooks HooksForTesting;

private:
    struct Frame;
    // The walk proper, from the listed target at the bottom of `stack`.
    void Walk(std::vector<Frame>& stack, const ExclusionList& excluded);
    // Deletes the entry, or moves it into its trash; fails when it is still in the folder.
    Result Remove(const Frame& folder, const DirectoryEntry& entry,
                  const std::string& relativePath);
    // `knownSize`: the file's size as looked up ahead, when it was.
    void DeleteOneFile(Frame& folder, const DirectoryEntry& entry, const ExclusionList& exclusions,
                       std::optional<std::uint64_t> knownSize);
    // Has the sizes of the files of the folder just listed, at depth `depth` of the walk, looked
    // up ahead where only the bytes freed need them.
    void LookAheadAt(const Frame& folder, std::size_t depth);
    // Has the next sub-folder of `parent` (at `depth`) after the one just entered emptied on a
    // thread of its own, where it holds files alone that go or stay by their names.
    void SendSiblingAhead(Frame& parent, std::size_t depth, const ExclusionList& exclusions);
    // The walk has come to the folder sent ahead, `entry` of `parent`: reports what became of its
    // files, in their order, then removes it.
    void TakeAhead(Frame& parent, const DirectoryEntry& entry);
    // Reports the entries of the job dealt with, as the walk reports a file's fate.
    void ReportEmptied(EmptyingJob& job, Frame& folder);
    // A walk that ends early still reports what was deleted ahead of it.
    void FinishAhead();
    void RemoveSubFolder(Frame& parent, const Frame& done);
    // A file of `folder` (open as `in`) that stays, or that could not go, reported as such; the
    // folder then stays too.
    void FileStays(Frame& folder, const Directory& in, const std::string& hostName,
                   WalkEntry&& file, KeepReason why);
    void FileCouldNotGo(Frame& folder, const Directory& in, const std::string& hostName,
                        WalkEntry&& file, const Result& why);
    // Whether every file goes or stays by its name alone, so that threads may take a hand: a run
    // deleting for good with no age guard.
    bool FilesGoByNameAlone() const;
    // Puts the sub-folder `child`, met as `hostName` in `parent`, into the trash whole when its
    // scan (or an earlier one of a folder above) found that nothing in it stays; true when it was
    // (or, previewed, would be) dealt with so. Otherwise it is walked file by file, and
    // `insideScan` says a scan has already decided for everything below.
    bool TrashWholeFolder(Frame& parent, const DirectoryEntry& entry, const Directory& child,
                          const std::string& relativePath, const ExclusionList& exclusions,
                          bool& insideScan);
    void ForgetTrashRecord(const Frame& folder, const std::string& hostName);

    WalkSettings settings_;
    WalkMode mode_;
    WalkObserver& observer_;
    // Set for each target walked with files going to the trash.
    std::unique_ptr<TrashMover> trash_;
    bool keepFiles_ = false; // files would go to the trash, but no trash was given
    // The records of a trash whose files/ is the target: each entry removed from the target
    // takes its record along.
    std::unique_ptr<Directory> trashRecords_;
    std::string hostTarget_;
    // Folders found whole by the scan of a folder above them that was not, by inode.
    std::unordered_map<std::uint64_t, WholeFolder> wholeBelow_;
    // Watches the folders of one moved whole while they are checked; one for the walk, as making
    // and closing one costs more than the check of a small folder.
    std::unique_ptr<ChangeWatch> watch_;
    // Sizes looked up ahead for the folder at this depth of the walk; none looked up when it is
    // NoLookAhead.
    std::unique_ptr<SizeLookAhead> sizes_;
    static constexpr std::size_t NoLookAhead = static_cast<std::size_t>(-1);
    std::size_t sizesDepth_ = NoLookAhead;
    // The folder being emptied ahead: entry aheadIndex_ of the folder at depth aheadDepth_ (none
    // while that is NoLookAhead), at aheadPath_ below the target.
    std::unique_ptr<FolderEmptier> emptier_;
    std::size_t aheadDepth_ = NoLookAhead;
    std::size_t aheadIndex_ = 0;
    std::string aheadPath_;
};

} // namespace swh
