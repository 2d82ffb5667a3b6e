// SPDX-License-Identifier: MIT
#include "desktop/TrashReturn.h"

#include "core/cleaning/CleaningWalk.h"
#include "core/cleaning/ExclusionPattern.h"
#include "system/Cp932.h"
#include "system/HexDigit.h"
#include "system/HostPath.h"
#include "system/OwnedFd.h"
#include "system/ReadAll.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace swh {
namespace {

constexpr std::string_view RecordSuffix = ".trashinfo";
// A .trashinfo is a few lines; a larger file in its place is not one we wrote.
constexpr std::size_t MostRecordBytes = 64 * 1024;
constexpr int FolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

std::string PercentDecoded(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int high = text[i] == '%' && i + 2 < text.size()
                             ? HexDigitValue(static_cast<unsigned char>(text[i + 1]))
                             : -1;
        const int low = high >= 0 ? HexDigitValue(static_cast<unsigned char>(text[i + 2])) : -1;
        if (low < 0) {
            decoded += text[i];
            continue;
        }
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return decoded;
}

// The trash's files/ and info/, and whether the entry there is still the one that was moved.
struct EntryInTrash {
    OwnedFd Trash;
    OwnedFd Files;
    OwnedFd Info;
    Result Checked;
};

void CheckEntry(const MovedEntry& entry, EntryInTrash& at) {
    at.Trash.Reset(::open(entry.TrashFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (at.Trash.Get() < 0) {
        at.Checked = Result::FromErrno(Step::Open);
        return;
    }
    at.Files.Reset(::openat(at.Trash.Get(), "files", FolderFlags));
    at.Info.Reset(::openat(at.Trash.Get(), "info", FolderFlags));
    if (at.Files.Get() < 0 || at.Info.Get() < 0) {
        at.Checked = Result::FromErrno(Step::Open);
        return;
    }
    struct stat st {};
    if (::fstatat(at.Files.Get(), entry.TrashName.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        at.Checked = Result::FromErrno(Step::Status);
        return;
    }
    if (st.st_dev != entry.Device || st.st_ino != entry.Inode ||
        S_ISDIR(st.st_mode) != entry.IsFolder) {
        at.Checked = Result::Failed(Step::Check, ESTALE);
        return;
    }
    const std::string recordName = entry.TrashName + std::string(RecordSuffix);
    const OwnedFd record(::openat(at.Info.Get(), recordName.c_str(),
                                  O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat recordStatus {};
    std::string text;
    if (record.Get() < 0 || ::fstat(record.Get(), &recordStatus) != 0 ||
        !S_ISREG(recordStatus.st_mode) ||
        static_cast<std::uint64_t>(recordStatus.st_size) > MostRecordBytes ||
        ReadAll(record.Get(), text) != 0) {
        // Its record gone or replaced: the user has taken it in hand.
        at.Checked = Result::Failed(Step::Check, ESTALE);
        return;
    }
    const TrashInfoFields fields = ReadTrashInfo(text);
    if (fields.Path != entry.RecordPath || fields.DeletionDate != entry.DeletionDate)
        at.Checked = Result::Failed(Step::Check, ESTALE);
}

Result RemoveRecord(const EntryInTrash& at, const MovedEntry& entry) {
    const std::string recordName = entry.TrashName + std::string(RecordSuffix);
    if (::unlinkat(at.Info.Get(), recordName.c_str(), 0) != 0)
        return Result::FromErrno(Step::Remove);
    return {};
}

// Opens the folder `path`, making the folders on the way that are gone; a link on the way is
// followed, as the path was the user's way to the folder. A folder made again is for the user
// alone (0700): what the removed one let others see is not known, and files that only its mode
// kept private must not come back readable by all.
int OpenOrMakeFolders(const std::string& path, Result& why) {
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0 || errno != ENOENT) {
        if (fd < 0)
            why = Result::FromErrno(Step::Open);
        return fd;
    }
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string prefix = slash == std::string::npos ? path : path.substr(0, slash);
        if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
            why = Result::FromErrno(Step::Create);
            return -1;
        }
        if (slash == std::string::npos)
            break;
    }
    fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        why = Result::FromErrno(Step::Open);
    return fd;
}

// Counts what a purge's walk could not remove; it never stops on its own.
class PurgeObserver : public WalkObserver {
public:
    void FileDeleted(WalkEntry&&) override {}
    void FileNotDeleted(const WalkEntry&, const Result& why) override { Note(why); }
    void FileKept(WalkEntry&&, KeepReason) override {
        Note(Result::Failed(Step::Remove, ENOTEMPTY));
    }
    void FolderRemoved(const WalkEntry&) override {}
    void FolderNotRemoved(const WalkEntry&, const Result& why) override { Note(why); }
    void FolderKept(const WalkEntry&, KeepReason) override {
        Note(Result::Failed(Step::Remove, ENOTEMPTY));
    }
    void TargetRefused(const std::string&) override { Note(Result::Failed(Step::Check, EPERM)); }
    void TargetUnreachable(const std::string&, const Result& why) override { Note(why); }
    bool StopRequested() override { return false; }

    Result First;

private:
    void Note(const Result& why) {
        if (First)
            First = why;
    }
};

} // namespace

TrashInfoFields ReadTrashInfo(const std::string& text) {
    TrashInfoFields fields;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string_view line(text.data() + start, end - start);
        if (line.starts_with("Path="))
            fields.Path = PercentDecoded(line.substr(5));
        else if (line.starts_with("DeletionDate="))
            fields.DeletionDate = std::string(line.substr(13));
        start = end + 1;
    }
    return fields;
}

Result RestoreMovedEntry(const MovedEntry& entry) {
    EntryInTrash at;
    CheckEntry(entry, at);
    if (!at.Checked)
        return at.Checked;
    const std::size_t slash = entry.OriginalPath.rfind('/');
    if (entry.OriginalPath.empty() || entry.OriginalPath.front() != '/' ||
        slash == std::string::npos)
        return Result::Failed(Step::Check, EINVAL);
    Result why;
    const OwnedFd parent(
        OpenOrMakeFolders(slash == 0 ? "/" : entry.OriginalPath.substr(0, slash), why));
    if (parent.Get() < 0)
        return why;
    const std::string name = entry.OriginalPath.substr(slash + 1);
    // Never over what stands at the name now: that is someone's file.
    if (::renameat2(at.Files.Get(), entry.TrashName.c_str(), parent.Get(), name.c_str(),
                    RENAME_NOREPLACE) != 0)
        return Result::FromErrno(Step::Rename);
    return RemoveRecord(at, entry);
}

bool MovedEntryStillThere(const MovedEntry& entry) {
    const std::string path = entry.TrashFolder + "/files/" + entry.TrashName;
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && st.st_dev == entry.Device &&
           st.st_ino == entry.Inode && S_ISDIR(st.st_mode) == entry.IsFolder;
}

Result PurgeMovedEntry(const MovedEntry& entry) {
    EntryInTrash at;
    CheckEntry(entry, at);
    if (!at.Checked)
        return at.Checked;
    if (entry.IsFolder) {
        // Emptied by the cleaning's own walk: no link followed, no other file system entered.
        const std::string folder =
            Cp932FromHostName(entry.TrashFolder + "/files/" + entry.TrashName);
        if (!CleaningWalk::IsWalkableFolderPath(folder))
            return Result::Failed(Step::Check, EILSEQ);
        PurgeObserver observer;
        CleaningWalk walk(WalkSettings{}, WalkMode::Clean, observer);
        walk.CleanFolder(folder, ExclusionList(""));
        if (!observer.First)
            return observer.First;
        if (::unlinkat(at.Files.Get(), entry.TrashName.c_str(), AT_REMOVEDIR) != 0)
            return Result::FromErrno(Step::Remove);
    } else if (::unlinkat(at.Files.Get(), entry.TrashName.c_str(), 0) != 0) {
        return Result::FromErrno(Step::Remove);
    }
    return RemoveRecord(at, entry);
}

} // namespace swh
