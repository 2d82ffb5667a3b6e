// SPDX-License-Identifier: MIT
#include "core/cleaning/CleaningWalk.h"

#include "core/cleaning/AgeGuard.h"
#include "core/cleaning/FolderEmptier.h"
#include "core/cleaning/TargetLocks.h"
#include "core/cleaning/TrashAccess.h"
#include "system/ChangeWatch.h"
#include "system/Clock.h"
#include "system/Directory.h"
#include "system/HostPath.h"
#include "system/SizeLookAhead.h"

#include <optional>
#include <utility>
#include <vector>

namespace swh {

// One folder of the walk: its descriptor, its listing, how far the walk has got in it, and
// whether anything in it stays.
struct CleaningWalk::Frame {
    Directory Folder;
    std::vector<DirectoryEntry> Entries;
    std::size_t Next = 0;
    std::string HostName;     // its name in the folder above; empty for the target folder
    std::string RelativePath; // host path below the target (Preview mode only)
    bool Kept = false;        // something in it stays by the item's rules
    bool Failed = false;      // something in it could not go
    bool InsideScan = false;  // a scan above has decided which folders below go whole
    Result Unread;            // why it could not be entered or listed, when it could not
};

namespace {

// A folder with fewer files is done before a thread looking ahead would be of use.
constexpr std::size_t FilesWorthLookingAhead = 64;
// A folder sent ahead to be emptied has at least this many files that go, and at most the other,
// so that a stop asked meanwhile waits for no more than a moment's deletions.
constexpr std::size_t FilesWorthEmptyingAhead = 16;
constexpr std::size_t MostFilesEmptiedAhead = 16384;

// The host path of a target folder that may be walked at all: absolute, and nothing that a host
// path cannot hold exactly (a NUL byte would cut it short, a replacement character would name
// another folder).
std::optional<std::string> WalkableHostPath(const std::string& folder) {
    if (folder.empty() || folder.front() != '/' || folder.find('\0') != std::string::npos)
        return std::nullopt;
    return ExactHostPathFromCp932(folder);
}

// Made to its size, which growing a string would round up: a preview keeps each file's path as a
// row.
std::string JoinRelative(const std::string& folder, const std::string& name) {
    if (folder.empty())
        return name;
    std::string path(folder.size() + 1 + name.size(), '/');
    folder.copy(path.data(), folder.size());
    name.copy(path.data() + folder.size() + 1, name.size());
    return path;
}

} // namespace

CleaningWalk::CleaningWalk(const WalkSettings& settings, WalkMode mode, WalkObserver& observer)
    : settings_(settings), mode_(mode), observer_(observer) {}

CleaningWalk::~CleaningWalk() = default;

bool CleaningWalk::IsWalkableFolderPath(const std::string& folder) {
    return WalkableHostPath(folder).has_value();
}

void CleaningWalk::CleanFolder(const std::string& folder, const ExclusionList& excluded) {
    const std::optional<std::string> hostFolder = WalkableHostPath(folder);
    if (!hostFolder)
        return;
    Directory target = Directory::Open(*hostFolder);
    if (!target.IsOpen()) {
        observer_.TargetUnreachable(folder, target.Opened());
        return;
    }
    // The root folder, a home folder and a pseudo file system's tree are never emptied, whatever
    // list named them and however (a link, a bind mount).
    if (target.Protection(settings_.Places) != FolderProtection::None) {
        observer_.TargetRefused(folder);
        return;
    }
    // Held to the end of the walk: another process that cleans this folder now (the resident
    // cleaner and a run from a script) would race this one for every entry. The folder's identity
    // names the lock, so every path to it takes the same one.
    FileLock lock;
    if (mode_ == WalkMode::Clean && settings_.Locks != nullptr) {
        if (const std::optional<EntryStatus> status = target.Status()) {
            lock = settings_.Locks->Lock(status->Device, status->Inode);
            if (lock.GetState() == FileLock::State::Busy) {
                observer_.TargetBusy(folder);
                return;
            }
        }
    }

    // A trash itself as the target (the special folder "ゴミ箱") is emptied as its own window
    // empties it: what files/ holds goes, each entry with its record in info/, and both folders
    // stay, so that no record is left without its entry and the trash stays whole.
    hostTarget_ = *hostFolder;
    if (settings_.Trash != nullptr) {
        Directory files = target.OpenChild("files");
        if (files.IsOpen() && settings_.Trash->TrashRecordsOf(files).IsOpen()) {
            target = std::move(files);
            hostTarget_ += "/files";
        }
    }

    // Emptying a trash into a trash is not what anyone means: a target inside one is emptied for
    // real. The preview decides alike, so it shows what a run would do.
    trash_.reset();
    watch_.reset();
    keepFiles_ = false;
    if (settings_.MoveToTrash && settings_.Trash == nullptr) {
        keepFiles_ = true; // nowhere to go with a way back: nothing goes
    } else if (settings_.MoveToTrash && !settings_.Trash->LiesInsideTrash(target)) {
        trash_ = settings_.Trash->NewMover();
        trash_->BeforeRenameForTesting = HooksForTesting.BeforeMovingToTrash;
    }
    // Emptying a trash's files/ on purpose: a record left without its file would show in the
    // trash window as an entry that cannot be restored.
    trashRecords_.reset();
    if (mode_ == WalkMode::Clean && settings_.Trash != nullptr) {
        Directory records = settings_.Trash->TrashRecordsOf(target);
        if (records.IsOpen())
            trashRecords_ = std::make_unique<Directory>(std::move(records));
    }

    wholeBelow_.clear();
    std::vector<Frame> stack;
    stack.push_back(Frame{std::move(target), {}, 0, {}, {}, false, false, false, {}});
    Result listed = HooksForTesting.TargetListing ? HooksForTesting.TargetListing() : Result();
    if (listed)
        listed = stack.back().Folder.ReadEntries(stack.back().Entries);
    if (!listed) {
        observer_.TargetUnreachable(folder, listed);
        return;
    }
    sizesDepth_ = NoLookAhead;
    LookAheadAt(stack.back(), 0);
    aheadDepth_ = NoLookAhead;
    try {
        Walk(stack, excluded);
    } catch (...) {
        // Out of memory mid-walk: what was deleted ahead is still said where it can be.
        try {
            FinishAhead();
        } catch (...) {
        }
        throw;
    }
    FinishAhead();
    if (sizes_)
        sizes_->Stop();
    sizesDepth_ = NoLookAhead;
}

void CleaningWalk::Walk(std::vector<Frame>& stack, const ExclusionList& excluded) {
    while (!stack.empty() && !observer_.StopRequested()) {
        Frame& top = stack.back();
        if (top.Next == top.Entries.size()) {
            // The folder is done: close it, then remove it from the folder above.
            if (sizesDepth_ == stack.size() - 1) {
                sizes_->Stop();
                sizesDepth_ = NoLookAhead;
            }
            const Frame done = std::move(top);
            stack.pop_back();
            if (!stack.empty())
                RemoveSubFolder(stack.back(), done);
            continue;
        }
        if (aheadDepth_ == stack.size() - 1 && aheadIndex_ == top.Next) {
            // Emptied ahead while the walk was in the folder before it.
            TakeAhead(top, top.Entries[top.Next++]);
            continue;
        }
        const DirectoryEntry& entry = top.Entries[top.Next++];
        if (entry.Kind != EntryKind::Folder) {
            std::optional<std::uint64_t> knownSize;
            if (sizesDepth_ == stack.size() - 1)
                knownSize = sizes_->SizeOf(top.Next - 1);
            DeleteOneFile(top, entry, excluded, knownSize);
            continue;
        }
        // Each folder's path below the target is followed (one join a folder): the preview lists
        // it, the trash's records name it, and a failure is said with it. A file's path is made
        // only where it is needed.
        const std::string relativePath = JoinRelative(top.RelativePath, entry.HostName);
        if (settings_.NotDeleteSubFolder) {
            observer_.FolderKept({Cp932FromHostName(entry.HostName), relativePath, 0, {}},
                                 KeepReason::SubFolderOption);
            continue;
        }
        if (HooksForTesting.BeforeEnteringSubFolder)
            HooksForTesting.BeforeEnteringSubFolder(entry.HostName);

        Directory child = top.Folder.OpenChild(entry.HostName);
        if (child.IsOpen() &&
            (child.IsMountPointBelow(top.Folder) || child.IsOnPseudoFileSystem())) {
            // Another file system is not ours to empty; the run reports it like a folder left
            // standing.
            observer_.FolderKept({Cp932FromHostName(entry.HostName), relativePath, 0, {}},
                                 KeepReason::OtherFileSystem);
            top.Failed = true;
            continue;
        }
        if (trash_ && child.IsOpen() && settings_.Trash->IsTrashFolder(child, entry.HostName)) {
            // The trash the walk fills may be this very folder: emptying it would delete for good
            // what was just put there, or all the user's trash.
            observer_.FolderKept({Cp932FromHostName(entry.HostName), relativePath, 0, {}},
                                 KeepReason::TrashFolder);
            top.Kept = true;
            continue;
        }
        bool insideScan = top.InsideScan;
        if (trash_ && child.IsOpen() &&
            TrashWholeFolder(top, entry, child, relativePath, excluded, insideScan))
            continue;
        Frame frame{std::move(child), {}, 0, entry.HostName, relativePath, false, false,
                    insideScan,       {}};
        frame.Unread = frame.Folder.Opened();
        if (frame.Unread)
            frame.Unread = frame.Folder.ReadEntries(frame.Entries);
        if (frame.Unread) {
            stack.push_back(std::move(frame)); // `top` and `entry` are not used after this
            // One thread more at most, on two cores as on one: a sibling emptied ahead, or else
            // this folder's sizes looked up ahead.
            SendSiblingAhead(stack[stack.size() - 2], stack.size() - 2, excluded);
            if (aheadDepth_ == NoLookAhead)
                LookAheadAt(stack.back(), stack.size() - 1);
            continue;
        }
        // Not enterable (no permission, out of descriptors, swapped for a link): it can only
        // go when it is empty, and is reported with why it could not be read when it does not.
        frame.Folder = Directory();
        RemoveSubFolder(top, frame);
    }
}

void CleaningWalk::SendSiblingAhead(Frame& parent, std::size_t depth,
                                    const ExclusionList& exclusions) {
    // Decided here and now as the walk would decide it. Tests that act as a folder is entered
    // keep the walk to itself.
    if (!FilesGoByNameAlone() || settings_.NotDeleteSubFolder ||
        HooksForTesting.BeforeEnteringSubFolder || aheadDepth_ != NoLookAhead)
        return;
    std::size_t index = parent.Next;
    while (index < parent.Entries.size() && parent.Entries[index].Kind != EntryKind::Folder)
        ++index;
    if (index == parent.Entries.size())
        return;
    const DirectoryEntry& entry = parent.Entries[index];
    auto job = std::make_unique<EmptyingJob>();
    // What the walk checks before it enters a folder; a folder that fails a check is left to the
    // walk, which says why when it comes to it.
    job->Folder = parent.Folder.OpenChild(entry.HostName);
    if (!job->Folder.IsOpen() || job->Folder.IsMountPointBelow(parent.Folder) ||
        job->Folder.IsOnPseudoFileSystem() || !job->Folder.ReadEntries(job->Entries))
        return;
    job->Goes.resize(job->Entries.size());
    std::size_t goes = 0;
    for (std::size_t i = 0; i < job->Entries.size(); ++i) {
        if (job->Entries[i].Kind == EntryKind::Folder)
            return; // a tree: the walk's own
        job->Goes[i] =
            exclusions.MatchingPattern(Cp932FromHostName(job->Entries[i].HostName)) == nullptr;
        goes += job->Goes[i];
    }
    if (goes < FilesWorthEmptyingAhead || goes > MostFilesEmptiedAhead)
        return;
    if (!emptier_)
        emptier_ = std::make_unique<FolderEmptier>();
    emptier_->Start(std::move(job));
    aheadDepth_ = depth;
    aheadIndex_ = index;
    aheadPath_ = JoinRelative(parent.RelativePath, entry.HostName);
}

void CleaningWalk::TakeAhead(Frame& parent, const DirectoryEntry& entry) {
    std::unique_ptr<EmptyingJob> job = emptier_->Finish(false);
    aheadDepth_ = NoLookAhead;
    Frame done{{}, {}, 0, entry.HostName, aheadPath_, false, false, false, {}};
    ReportEmptied(*job, done);
    done.Folder = std::move(job->Folder);
    RemoveSubFolder(parent, done);
}

void CleaningWalk::FinishAhead() {
    if (aheadDepth_ == NoLookAhead)
        return;
    aheadDepth_ = NoLookAhead;
    std::unique_ptr<EmptyingJob> job = emptier_->Finish(true);
    Frame folder{{}, {}, 0, {}, aheadPath_, false, false, false, {}};
    ReportEmptied(*job, folder);
}

void CleaningWalk::ReportEmptied(EmptyingJob& job, Frame& folder) {
    for (std::size_t i = 0; i < job.Done; ++i) {
        const std::string& name = job.Entries[i].HostName;
        WalkEntry file{Cp932FromHostName(name), {}, 0, {}};
        if (!job.Goes[i]) {
            FileStays(folder, job.Folder, name, std::move(file), KeepReason::Pattern);
        } else if (job.Results[i]) {
            file.Size = job.Sizes[i];
            observer_.FileDeleted(std::move(file));
        } else {
            FileCouldNotGo(folder, job.Folder, name, std::move(file), job.Results[i]);
        }
    }
}

bool CleaningWalk::TrashWholeFolder(Frame& parent, const DirectoryEntry& entry,
                                    const Directory& child, const std::string& relativePath,
                                    const ExclusionList& exclusions, bool& insideScan) {
    WholeFolderRules rules;
    rules.Exclusions = &exclusions;
    rules.KeepChangedAfter = settings_.KeepChangedAfter;
    rules.CapTakes = settings_.CapTakes;
    rules.Trash = settings_.Trash;
    rules.StopRequested = [this] { return observer_.StopRequested(); };
    // Each folder is scanned once: a folder inside one that does not go whole was decided with it.
    std::optional<WholeFolder> whole;
    if (!insideScan) {
        FolderScan scan = ScanFolder(child, entry.HostName, relativePath, rules);
        whole = std::move(scan.Root);
        wholeBelow_.merge(scan.Inner);
        insideScan = true;
    } else if (const std::optional<EntryStatus> status = child.Status()) {
        if (auto found = wholeBelow_.find(status->Inode); found != wholeBelow_.end()) {
            whole = std::move(found->second);
            wholeBelow_.erase(found);
        }
    }
    if (!whole)
        return false;
    const std::string name = Cp932FromHostName(entry.HostName);
    if (mode_ == WalkMode::Preview) {
        observer_.FolderRemoved(
            {name, relativePath, whole->Bytes, {}, whole->Entries.size(), true});
        return true;
    }
    // Once in the trash, the folder is scanned again: it must be what was scanned, and all of it
    // must still go. A file written or named into it meanwhile sends it back to its place, where
    // the walk then decides each entry alone. Who holds a folder of it open (a shell inside it)
    // can still write there once it has been listed: each folder is watched from before it is
    // listed to the end of the check, so the verdict holds for the tree as it is at that end.
    // Without a watch nothing proves that: the folder goes file by file.
    if (!watch_)
        watch_ = std::make_unique<ChangeWatch>();
    if (!watch_->IsOpen())
        return false;
    ChangeWatch& watch = *watch_;
    WholeFolderRules checking = rules;
    checking.Watch = &watch;
    checking.AfterListingForTesting = HooksForTesting.AfterCheckListedFolder;
    const TrashResult result = trash_->MoveFolder(
        parent.Folder, entry.HostName, hostTarget_ + "/" + relativePath, Now(),
        [&](const Directory& moved) {
            const FolderScan again = ScanFolder(moved, entry.HostName, relativePath, checking);
            return again.Root && SameTree(*again.Root, *whole) && !watch.SawChange();
        });
    watch.Clear();
    if (result.Outcome == TrashOutcome::Moved) {
        // Reported as the walk would report it file by file, for the logs and the balloons.
        for (const ScannedEntry& gone : whole->Entries) {
            WalkEntry reported{
                Cp932FromHostName(gone.HostName), gone.RelativePath, gone.Size, {}, 0, true};
            if (gone.IsFolder)
                observer_.FolderRemoved(reported);
            else
                observer_.FileDeleted(std::move(reported));
        }
        return true;
    }
    if (!result.TrashName.empty()) {
        // Changed meanwhile and its name taken since: it stays in the trash with its record,
        // where the user finds it, and the error log names it.
        observer_.FolderNotRemoved({name, relativePath, 0, {}, 0}, result.Why);
        parent.Failed = true;
        return true;
    }
    return false;
}

void CleaningWalk::RemoveSubFolder(Frame& parent, const Frame& done) {
    const WalkEntry folder{Cp932FromHostName(done.HostName), done.RelativePath, 0, {}};
    // A folder that stays only because it holds what the item's rules keep is no failure: it
    // would otherwise be reported at every run of the item.
    const bool onlyKept = done.Kept && !done.Failed;
    if (mode_ == WalkMode::Preview) {
        // What stays below keeps the folder; an empty one would go. A folder that could not be
        // read is one the run would try to remove, and fail unless it is empty.
        if (onlyKept) {
            observer_.FolderKept(folder, KeepReason::HoldsKeptFiles);
            parent.Kept = true;
        } else if (done.Failed || !done.Folder.IsOpen()) {
            observer_.FolderNotRemoved(folder, done.Unread ? Result::Failed(Step::Remove, ENOTEMPTY)
                                                           : done.Unread);
            parent.Failed = true;
        } else {
            observer_.FolderRemoved(folder);
        }
        return;
    }
    const Result removed = parent.Folder.RemoveFolder(done.HostName);
    if (removed) {
        ForgetTrashRecord(parent, done.HostName);
        observer_.FolderRemoved(folder);
    } else if (onlyKept) {
        observer_.FolderKept(folder, KeepReason::HoldsKeptFiles);
        parent.Kept = true;
    } else {
        // A folder that could not be read is left for that reason, not for being full.
        observer_.FolderNotRemoved(folder, done.Unread ? removed : done.Unread);
        parent.Failed = true;
    }
}

bool CleaningWalk::FilesGoByNameAlone() const {
    // A run deleting for good with no age guard: then a file's look serves the bytes freed alone.
    // A rule that decides by a file's times looks at it at the moment it decides, and the preview
    // and the trash look for themselves.
    return mode_ == WalkMode::Clean && !trash_ && !keepFiles_ &&
           settings_.KeepChangedAfter.tv_sec == 0;
}

void CleaningWalk::LookAheadAt(const Frame& folder, std::size_t depth) {
    if (!FilesGoByNameAlone())
        return;
    std::size_t files = 0;
    for (const DirectoryEntry& entry : folder.Entries)
        files += entry.Kind != EntryKind::Folder;
    if (files < FilesWorthLookingAhead)
        return; // the folder above keeps its look-ahead, if it has one, until this one is done
    std::vector<std::string> names;
    names.reserve(folder.Entries.size());
    for (const DirectoryEntry& entry : folder.Entries)
        names.push_back(entry.Kind != EntryKind::Folder ? entry.HostName : std::string());
    if (!sizes_)
        sizes_ = std::make_unique<SizeLookAhead>();
    sizes_->Start(folder.Folder.Descriptor(), std::move(names));
    sizesDepth_ = depth;
}

void CleaningWalk::DeleteOneFile(Frame& folder, const DirectoryEntry& entry,
                                 const ExclusionList& exclusions,
                                 std::optional<std::uint64_t> knownSize) {
    WalkEntry file{Cp932FromHostName(entry.HostName), {}, 0, {}};
    const bool guardsAge = settings_.KeepChangedAfter.tv_sec != 0;
    std::optional<EntryStatus> status;
    if (mode_ == WalkMode::Preview || guardsAge)
        status = folder.Folder.StatusOf(entry.HostName);
    if (mode_ == WalkMode::Preview || trash_)
        file.RelativePath = JoinRelative(folder.RelativePath, entry.HostName);
    if (mode_ == WalkMode::Preview && status) {
        file.Size = status->Size;
        file.Inode = status->Inode;
        file.Judged = JudgedTime(*status);
    }
    // The exclusions are tested first: a file both matched and new is kept by its pattern.
    std::optional<KeepReason> kept;
    if (const std::string* pattern = exclusions.MatchingPattern(file.Name)) {
        kept = KeepReason::Pattern;
        if (mode_ == WalkMode::Preview)
            file.Pattern = *pattern;
    } else if (guardsAge && status && IsChangedAfter(*status, settings_.KeepChangedAfter)) {
        if (IsTakenByCap(*status, settings_.CapTakes))
            file.OverCap = true;
        else
            kept = KeepReason::TooNew;
    }
    if (kept) {
        FileStays(folder, folder.Folder, entry.HostName, std::move(file), *kept);
        return;
    }
    // The bytes a run frees are counted from what it removes (one look at each file that goes).
    if (mode_ == WalkMode::Clean) {
        if (!status && !knownSize)
            status = folder.Folder.StatusOf(entry.HostName);
        file.Size = status ? status->Size : knownSize.value_or(0);
    }
    file.IntoTrash = trash_ != nullptr;
    const Result removed =
        mode_ == WalkMode::Preview ? Result() : Remove(folder, entry, file.RelativePath);
    if (removed) {
        ForgetTrashRecord(folder, entry.HostName);
        observer_.FileDeleted(std::move(file));
        return;
    }
    FileCouldNotGo(folder, folder.Folder, entry.HostName, std::move(file), removed);
}

void CleaningWalk::FileStays(Frame& folder, const Directory& in, const std::string& hostName,
                             WalkEntry&& file, KeepReason why) {
    // Only a file that stays needs its write permission back, so the permission is given after
    // the decision instead of before it: a deleted file has no permission to give.
    if (mode_ == WalkMode::Clean)
        in.GiveOwnerWrite(hostName);
    observer_.FileKept(std::move(file), why);
    folder.Kept = true;
}

void CleaningWalk::FileCouldNotGo(Frame& folder, const Directory& in, const std::string& hostName,
                                  WalkEntry&& file, const Result& why) {
    in.GiveOwnerWrite(hostName);
    if (file.RelativePath.empty())
        file.RelativePath = JoinRelative(folder.RelativePath, hostName);
    observer_.FileNotDeleted(file, why);
    folder.Failed = true;
}

void CleaningWalk::ForgetTrashRecord(const Frame& folder, const std::string& hostName) {
    // Only the entries right in files/ have records; the target frame alone has no name.
    // A record that cannot be removed stays behind its file, as one the trash window cannot
    // restore; the file itself is gone, which is what the log says.
    if (trashRecords_ && folder.HostName.empty())
        static_cast<void>(trashRecords_->DeleteEntry(hostName + ".trashinfo"));
}

Result CleaningWalk::Remove(const Frame& folder, const DirectoryEntry& entry,
                            const std::string& relativePath) {
    if (keepFiles_)
        return Result::Failed(Step::Open, ENOENT); // no trash to open
    if (!trash_)
        return folder.Folder.DeleteEntry(entry.HostName);
    // With the trash on, nothing goes without a way back: a file no trash takes stays.
    const TrashResult moved =
        trash_->Move(folder.Folder, entry.HostName, hostTarget_ + "/" + relativePath, Now());
    if (moved.Outcome == TrashOutcome::Moved)
        return {};
    return moved.Why ? Result::Failed(Step::Rename, EIO) : moved.Why;
}

} // namespace swh
