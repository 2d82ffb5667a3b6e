// SPDX-License-Identifier: MIT
#include "desktop/Trash.h"

#include "desktop/DesktopPlaces.h"
#include "desktop/TrashReturn.h"
#include "system/OwnedFd.h"
#include "system/WriteAll.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace swh {

struct TrashPlacement::OpenTrash {
    std::string Path; // the trash folder, host bytes
    int Files = -1;   // files/
    int Info = -1;    // info/
    int Error = 0;    // why the trash could not be made; Files and Info are then -1
    bool IsUsable() const { return Files >= 0 && Info >= 0; }

    explicit OpenTrash(std::string path) : Path(std::move(path)) {}
    ~OpenTrash() {
        if (Files >= 0)
            ::close(Files);
        if (Info >= 0)
            ::close(Info);
    }
    OpenTrash(const OpenTrash&) = delete;
    OpenTrash& operator=(const OpenTrash&) = delete;
};

namespace {

constexpr int FolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
constexpr std::string_view RecordSuffix = ".trashinfo";
// Up to this many names are tried one after another; past it the search for a free name jumps,
// so a trash holding a thousand copies of the same name costs a few dozen look-ups, not a
// thousand.
constexpr long StepByStepNames = 8;
// A name claimed and then found taken in files/, or taken between the look-up and the claim,
// costs a try; these bounds only stop a trash that someone keeps filling faster than we look.
constexpr int MostClaims = 64;
constexpr int MostTries = 1024;

TrashResult NoTrashAt(const Result& why, const std::string& trashFolder) {
    TrashResult result;
    result.Outcome = TrashOutcome::NoTrash;
    result.Why = why;
    result.TrashFolder = trashFolder;
    return result;
}

bool SameInode(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::string ParentOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

// The folder's own path as the kernel knows it (no links, no "."), when that path still leads to
// this very folder.
std::optional<std::string> RealPathOf(int folderFd) {
    char buffer[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(folderFd);
    const ssize_t length = ::readlink(link.c_str(), buffer, sizeof buffer);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof buffer || buffer[0] != '/')
        return std::nullopt;
    std::string path(buffer, static_cast<std::size_t>(length));
    struct stat byPath {
    }, byFd{};
    if (::stat(path.c_str(), &byPath) != 0 || ::fstat(folderFd, &byFd) != 0 ||
        !SameInode(byPath, byFd))
        return std::nullopt;
    return path;
}

bool IsMountRoot(const std::string& path, dev_t device) {
    struct statx self {};
    if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_INO, &self) == 0 &&
        (self.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0)
        return (self.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
    // Kernels without the mount-root attribute: the parent on another device marks the top.
    struct stat parent {};
    return ::stat(ParentOf(path).c_str(), &parent) != 0 || parent.st_dev != device;
}

// The top folder of the mount that holds `realFolder`: where its trash lives.
std::string TopFolderOf(std::string realFolder, dev_t device) {
    while (realFolder != "/" && !IsMountRoot(realFolder, device))
        realFolder = ParentOf(realFolder);
    return realFolder;
}

// The device of the nearest folder on the way to `path` that exists: where the folder would be
// made.
std::optional<dev_t> DeviceOfNearest(std::string path) {
    for (;;) {
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0)
            return st.st_dev;
        if (path == "/")
            return std::nullopt;
        path = ParentOf(path);
    }
}

// Makes every missing folder of the absolute `path`, each only for its owner.
bool MakeFolders(const std::string& path, int& error) {
    for (std::size_t at = 1; at <= path.size(); ++at) {
        if (at != path.size() && path[at] != '/')
            continue;
        const std::string prefix = path.substr(0, at);
        if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
            error = errno;
            return false;
        }
    }
    return true;
}

// A folder that only this user may change: a trash that another user could write into would
// hand them the files moved there.
bool IsOwnFolder(int fd, int& error) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        error = errno;
        return false;
    }
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & (S_IWGRP | S_IWOTH))) {
        error = EPERM;
        return false;
    }
    return true;
}

// Opens the sub-folder `name`, making it (for its owner alone) when it is missing; a link in its
// place is refused.
int OpenOrMakeFolder(int parentFd, const char* name, int& error) {
    if (::mkdirat(parentFd, name, 0700) != 0 && errno != EEXIST) {
        error = errno;
        return -1;
    }
    const int fd = ::openat(parentFd, name, FolderFlags);
    if (fd < 0)
        error = errno;
    return fd;
}

// Opens files/ and info/ of the trash folder `trashFd`. The trash and both parts must be this
// user's own, not links, and closed to everyone else: a files/ that another user owns or may
// write into would hand them what is moved there.
void OpenParts(TrashPlacement::OpenTrash& trash, int trashFd) {
    int error = 0;
    if (!IsOwnFolder(trashFd, error)) {
        trash.Error = error;
        return;
    }
    OwnedFd files(OpenOrMakeFolder(trashFd, "files", error));
    if (files.Get() < 0 || !IsOwnFolder(files.Get(), error)) {
        trash.Error = error;
        return;
    }
    OwnedFd info(OpenOrMakeFolder(trashFd, "info", error));
    if (info.Get() < 0 || !IsOwnFolder(info.Get(), error)) {
        trash.Error = error;
        return;
    }
    trash.Files = files.Release();
    trash.Info = info.Release();
}

std::string DeletionStamp(TDateTime time) {
    const CivilDateTime t = DecodeDateTime(time);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", t.Year, t.Month, t.Day,
                  t.Hour, t.Minute, t.Second);
    return text;
}

// The n-th name tried for `name` in a trash: the name itself, then "name.2", "name.3", ... A name
// too long for its record beside it (".trashinfo" added) is shortened, never inside a character.
std::string Candidate(const std::string& name, long n) {
    // Appended rather than written "." + std::to_string(n): GCC 12 at -O3 warns falsely of an
    // overlapping copy in that form (-Wrestrict), which would fail a Release build.
    std::string suffix;
    if (n != 1) {
        suffix = '.';
        suffix += std::to_string(n);
    }
    const std::size_t room = NAME_MAX - RecordSuffix.size() - suffix.size();
    if (name.size() <= room)
        return name + suffix;
    std::size_t cut = room;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
        --cut; // a UTF-8 continuation byte: the character started earlier
    return name.substr(0, cut == 0 ? room : cut) + suffix;
}

bool Exists(int folderFd, const std::string& name) {
    struct stat st {};
    return ::fstatat(folderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

bool IsTaken(const TrashPlacement::OpenTrash& trash, const std::string& name, long n) {
    const std::string candidate = Candidate(name, n);
    return Exists(trash.Info, candidate + std::string(RecordSuffix)) ||
           Exists(trash.Files, candidate);
}

// The next number to try after `n` was found taken: one after another at first, then a free
// number found by doubling and halving, since names taken by earlier cleanings run on unbroken.
long NextCandidate(const TrashPlacement::OpenTrash& trash, const std::string& name, long n) {
    if (n < StepByStepNames)
        return n + 1;
    long taken = n;
    long step = 1;
    long free = n + 1;
    while (IsTaken(trash, name, free)) {
        taken = free;
        step *= 2;
        if (step > 1L << 30)
            return free; // a trash this full cannot be; the claim's own test decides
        free = n + step;
    }
    while (free - taken > 1) {
        const long middle = taken + (free - taken) / 2;
        (IsTaken(trash, name, middle) ? taken : free) = middle;
    }
    return free;
}

// Renames without replacing: an entry already in files/ (one whose record was lost) keeps its
// name and its content.
int RenameWithoutReplacing(int fromFd, const std::string& from, int toFd, const std::string& to) {
    if (::renameat2(fromFd, from.c_str(), toFd, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system that cannot promise it: look first, which only a race can defeat.
    if (Exists(toFd, to))
        return EEXIST;
    return ::renameat(fromFd, from.c_str(), toFd, to.c_str()) == 0 ? 0 : errno;
}

// What arrived at `name` in files/ is what was judged: the same entry, a folder only when one was
// meant, and a folder still all that should go.
bool ArrivedAsJudged(int filesFd, const std::string& name, const struct stat& judged,
                     const TrashMover::FolderCheck* folderCheck) {
    struct stat arrived {};
    if (::fstatat(filesFd, name.c_str(), &arrived, AT_SYMLINK_NOFOLLOW) != 0 ||
        S_ISDIR(arrived.st_mode) != (folderCheck != nullptr) || !SameInode(arrived, judged))
        return false;
    return folderCheck == nullptr || (*folderCheck)(Directory::OpenChildOf(filesFd, name));
}

// The record first, then the entry: a record without its entry is removed again at once, and an
// entry never sits in the trash without its record. `judged` is the entry as it was looked at
// before the move; a rename moves whatever stands at the name by then, folders too, so what
// arrived is looked at again and sent back when it is something else. A folder moved whole is
// sent back alike when `folderCheck` finds it is not all that should go.
TrashResult Place(const TrashPlacement::OpenTrash& trash, int folderFd, const std::string& name,
                  const struct stat& judged, const std::string& recordPath, TDateTime deletionTime,
                  const std::function<void()>& beforeRename,
                  const TrashMover::FolderCheck* folderCheck) {
    TrashResult result;
    result.TrashFolder = trash.Path;
    const std::string stamp = DeletionStamp(deletionTime);
    const std::string record =
        "[Trash Info]\nPath=" + PercentEncodedPath(recordPath) + "\nDeletionDate=" + stamp + "\n";
    long n = 1;
    for (int claims = 0, tries = 0; claims < MostClaims && tries < MostTries; ++tries) {
        const std::string candidate = Candidate(name, n);
        const std::string recordName = candidate + std::string(RecordSuffix);
        const int fd = ::openat(trash.Info, recordName.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) {
                n = NextCandidate(trash, name, n);
                continue;
            }
            result.Why = Result::FromErrno(Step::Create);
            return result;
        }
        ++claims;
        Result written = WriteAll(fd, record);
        if (::close(fd) != 0 && written)
            written = Result::FromErrno(Step::Close);
        if (!written) {
            result.Why = written;
            ::unlinkat(trash.Info, recordName.c_str(), 0);
            return result;
        }
        if (beforeRename)
            beforeRename();
        const int renameError = RenameWithoutReplacing(folderFd, name, trash.Files, candidate);
        if (renameError == 0 && ArrivedAsJudged(trash.Files, candidate, judged, folderCheck)) {
            result.Outcome = TrashOutcome::Moved;
            result.TrashName = candidate;
            result.RecordPath = recordPath;
            result.DeletionDate = stamp;
            result.IsFolder = S_ISDIR(judged.st_mode);
            result.Bytes = result.IsFolder ? 0 : static_cast<std::uint64_t>(judged.st_size);
            result.Device = judged.st_dev;
            result.Inode = judged.st_ino;
            return result;
        }
        if (renameError == 0) {
            // Swapped meanwhile, for a folder perhaps, with files in it that the rules keep: it
            // goes back to its name. Should that name be taken by now, it stays in the trash
            // with its record, where the user can still find it.
            result.Why = Result::Failed(Step::Check, ESTALE);
            if (RenameWithoutReplacing(trash.Files, candidate, folderFd, name) == 0)
                ::unlinkat(trash.Info, recordName.c_str(), 0);
            else
                result.TrashName = candidate;
            return result;
        }
        ::unlinkat(trash.Info, recordName.c_str(), 0);
        if (renameError != EEXIST) {
            result.Why = Result::Failed(Step::Rename, renameError);
            return result;
        }
        n = NextCandidate(trash, name, n);
    }
    result.Why = Result::Failed(Step::Rename, EEXIST);
    return result;
}

std::string UidText() {
    return std::to_string(static_cast<unsigned long>(::geteuid()));
}

// $topdir/.Trash/$uid, when .Trash is a real folder that the administrator made, with the sticky
// bit (so users cannot remove one another's trashes); -1 otherwise. Whoever owns .Trash may move
// the users' trashes in it aside, and what we moved there with them: a .Trash of any owner but
// the administrator is passed over for $topdir/.Trash-$uid.
int OpenSharedTopTrash(int topFd, uid_t administrator) {
    OwnedFd sharedFd(::openat(topFd, ".Trash", FolderFlags));
    struct stat shared {};
    if (sharedFd.Get() < 0 || ::fstat(sharedFd.Get(), &shared) != 0 ||
        (shared.st_mode & S_ISVTX) == 0 || shared.st_uid != administrator)
        return -1;
    int error = 0;
    return OpenOrMakeFolder(sharedFd.Get(), UidText().c_str(), error);
}

std::optional<struct stat> HomeTrashIdentity() {
    const std::optional<std::string> path =
        SpecialFolderPath(SpecialFolder::Trash, ProcessPlaceEnvironment());
    struct stat st {};
    if (!path || ::stat(path->c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return std::nullopt;
    return st;
}

// The folder is the root of a mount: the top folder of a file system, where its trashes live.
bool IsMountRootFolder(int fd) {
    struct statx self {};
    if (::statx(fd, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_INO, &self) == 0 &&
        (self.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0)
        return (self.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
    // Kernels without the mount-root attribute: the folder above on another device.
    struct stat mine {
    }, above{};
    return ::fstat(fd, &mine) == 0 && ::fstatat(fd, "..", &above, 0) == 0 &&
           (above.st_dev != mine.st_dev || SameInode(above, mine));
}

bool IsAllDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A folder named `name` whose parent is `parentFd` is a top-directory trash: ".Trash-$uid", or
// the shared ".Trash" that holds the users' trashes, right at the top of a file system. The same
// names elsewhere are a user's own folders.
bool IsTopTrashName(const std::string& name, int parentFd) {
    const bool trashName =
        name == ".Trash" || (name.starts_with(".Trash-") && IsAllDigits(name.substr(7)));
    return trashName && IsMountRootFolder(parentFd);
}

std::vector<std::string> Components(const std::string& path) {
    std::vector<std::string> names;
    std::size_t at = 0;
    while (at < path.size()) {
        const std::size_t slash = path.find('/', at);
        const std::size_t end = slash == std::string::npos ? path.size() : slash;
        if (end > at)
            names.push_back(path.substr(at, end - at));
        at = end + 1;
    }
    return names;
}

} // namespace

TrashPlacement::TrashPlacement() {
    homeTrashPath_ =
        SpecialFolderPath(SpecialFolder::Trash, ProcessPlaceEnvironment()).value_or(std::string());
    if (!homeTrashPath_.empty())
        homeDevice_ = DeviceOfNearest(homeTrashPath_);
}

TrashPlacement::~TrashPlacement() = default;

const TrashPlacement::OpenTrash& TrashPlacement::HomeTrash() {
    if (!home_) {
        home_ = std::make_unique<OpenTrash>(homeTrashPath_);
        int made = 0;
        if (MakeFolders(homeTrashPath_, made)) {
            // The user's own setting may make the trash a link: it is followed, then checked.
            OwnedFd trashFd(::open(homeTrashPath_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            if (trashFd.Get() >= 0)
                OpenParts(*home_, trashFd.Get());
            else
                home_->Error = errno;
        } else {
            home_->Error = made;
        }
    }
    return *home_;
}

const TrashPlacement::OpenTrash* TrashPlacement::TopTrash(int folderFd, dev_t device,
                                                          std::string& relativeFolder) {
    const std::optional<std::string> real = RealPathOf(folderFd);
    if (!real)
        return nullptr;
    const std::string top = TopFolderOf(*real, device);
    relativeFolder = *real == top ? "" : real->substr(top == "/" ? 1 : top.size() + 1);

    std::unique_ptr<OpenTrash>& cached = tops_[top];
    if (!cached) {
        const std::string prefix = top == "/" ? "" : top;
        OwnedFd topFd(::open(top.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        struct stat topStat {};
        if (topFd.Get() < 0 || ::fstat(topFd.Get(), &topStat) != 0 || topStat.st_dev != device) {
            cached = std::make_unique<OpenTrash>(prefix + "/.Trash-" + UidText());
            cached->Error = topFd.Get() < 0 ? errno : EXDEV;
        } else {
            OwnedFd shared(OpenSharedTopTrash(topFd.Get(), AdministratorUidForTesting));
            if (shared.Get() >= 0) {
                cached = std::make_unique<OpenTrash>(prefix + "/.Trash/" + UidText());
                OpenParts(*cached, shared.Get());
            }
            // A shared trash folder that fails its checks is passed over for the user's own.
            if (!cached || !cached->IsUsable()) {
                const std::string own = ".Trash-" + UidText();
                cached = std::make_unique<OpenTrash>(prefix + "/" + own);
                int made = 0;
                OwnedFd ownFd(OpenOrMakeFolder(topFd.Get(), own.c_str(), made));
                if (ownFd.Get() >= 0)
                    OpenParts(*cached, ownFd.Get());
                else
                    cached->Error = made;
            }
        }
    }
    return cached.get();
}

TrashResult TrashPlacement::Move(const Directory& folder, const std::string& hostName,
                                 const std::string& originalHostPath, TDateTime deletionTime) {
    return MoveEntry(folder, hostName, originalHostPath, deletionTime, nullptr);
}

TrashResult TrashPlacement::MoveFolder(const Directory& folder, const std::string& hostName,
                                       const std::string& originalHostPath, TDateTime deletionTime,
                                       const FolderCheck& stillAllGoes) {
    return MoveEntry(folder, hostName, originalHostPath, deletionTime, &stillAllGoes);
}

TrashResult TrashPlacement::MoveEntry(const Directory& folder, const std::string& hostName,
                                      const std::string& originalHostPath, TDateTime deletionTime,
                                      const FolderCheck* folderCheck) {
    TrashResult result;
    const int folderFd = folder.Descriptor();
    struct stat folderStat {
    }, entryStat{};
    if (folderFd < 0 || ::fstat(folderFd, &folderStat) != 0 ||
        ::fstatat(folderFd, hostName.c_str(), &entryStat, AT_SYMLINK_NOFOLLOW) != 0) {
        result.Why = Result::Failed(Step::Status, folderFd < 0 ? EBADF : errno);
        return result;
    }
    if (entryStat.st_dev != folderStat.st_dev) {
        // A file system mounted on the entry: not this folder's to move.
        result.Why = Result::Failed(Step::Check, EXDEV);
        return result;
    }
    if (S_ISDIR(entryStat.st_mode) != (folderCheck != nullptr)) {
        // A file meant and a folder standing here now, or the other way round.
        result.Why = Result::Failed(Step::Check, folderCheck == nullptr ? EISDIR : ENOTDIR);
        return result;
    }
    const std::function<void()> beforeRename = [this, &hostName] {
        if (BeforeRenameForTesting)
            BeforeRenameForTesting(hostName);
    };

    if (homeDevice_ == folderStat.st_dev) {
        // The home trash's record names the entry by its absolute path: another would be read
        // as below the data folder.
        if (originalHostPath.empty() || originalHostPath.front() != '/') {
            result.Why = Result::Failed(Step::Check, EINVAL);
            return result;
        }
        const OpenTrash& home = HomeTrash();
        if (!home.IsUsable())
            return NoTrashAt(Result::Failed(Step::Open, home.Error), home.Path);
        result = Place(home, folderFd, hostName, entryStat, originalHostPath, deletionTime,
                       beforeRename, folderCheck);
        // The home trash's file system, but mounted a second time: the top of the entry's own
        // mount holds the trash that can take it.
        if (result.Outcome == TrashOutcome::Moved || result.Why.Error() != EXDEV)
            return result;
    }

    if (!lastFolder_ || lastFolder_->Device != folderStat.st_dev ||
        lastFolder_->Inode != folderStat.st_ino) {
        std::string relativeFolder;
        const OpenTrash* found = TopTrash(folderFd, folderStat.st_dev, relativeFolder);
        if (found == nullptr) // the folder has no path any more that leads to it
            return NoTrashAt(Result::Failed(Step::Open, ENOENT), {});
        lastFolder_ = FolderPlace{folderStat.st_dev, folderStat.st_ino, found, relativeFolder};
    }
    const OpenTrash* top = lastFolder_->Top;
    const std::string& relativeFolder = lastFolder_->RelativeFolder;
    if (!top->IsUsable())
        return NoTrashAt(Result::Failed(Step::Open, top->Error), top->Path);
    // Relative to the top folder, so the record still leads back when the file system is mounted
    // elsewhere next time.
    const std::string recordPath =
        relativeFolder.empty() ? hostName : relativeFolder + "/" + hostName;
    return Place(*top, folderFd, hostName, entryStat, recordPath, deletionTime, beforeRename,
                 folderCheck);
}

namespace {

// The home trash's identity, looked up when asked for: by each call, or once for a run.
using HomeTrashLookup = std::function<std::optional<struct stat>()>;

bool IsTrashFolderGiven(const Directory& folder, const std::string& hostName,
                        const HomeTrashLookup& homeTrash) {
    const int fd = folder.Descriptor();
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0)
        return false;
    const std::optional<struct stat> home = homeTrash();
    if (home && SameInode(st, *home))
        return true;
    OwnedFd parent(::openat(fd, "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
    return parent.Get() >= 0 && IsTopTrashName(hostName, parent.Get());
}

bool LiesInsideTrashGiven(const Directory& folder, const HomeTrashLookup& homeTrash) {
    if (folder.Descriptor() < 0)
        return false;
    const std::optional<struct stat> home = homeTrash();
    // The names of the folders on the way up, when the kernel's path of the folder still leads to
    // it; without them only the home trash is recognised.
    const std::optional<std::string> real = RealPathOf(folder.Descriptor());
    const std::vector<std::string> names = real ? Components(*real) : std::vector<std::string>{};
    std::size_t named = names.size();

    OwnedFd at(::fcntl(folder.Descriptor(), F_DUPFD_CLOEXEC, 0));
    // ".." leads up to the root in as many steps as the path has names; the bound only guards
    // against a file system that lies about "..".
    for (int depth = 0; at.Get() >= 0 && depth < 4096; ++depth) {
        struct stat st {};
        if (::fstat(at.Get(), &st) != 0)
            return false;
        if (home && SameInode(st, *home))
            return true;
        OwnedFd parent(::openat(at.Get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
        struct stat up {};
        if (parent.Get() < 0 || ::fstat(parent.Get(), &up) != 0 || SameInode(up, st))
            return false; // the root
        if (named > 0 && IsTopTrashName(names[--named], parent.Get()))
            return true;
        at.Reset(parent.Release());
    }
    return false;
}

Directory TrashRecordsOfGiven(const Directory& folder, const HomeTrashLookup& homeTrash) {
    if (folder.Descriptor() < 0)
        return {};
    // Asked of every target of every run: most folders' parents hold no "files", which one look
    // says before the parent is opened.
    struct stat self {
    }, files{}, trashStat{};
    if (::fstatat(folder.Descriptor(), "../files", &files, AT_SYMLINK_NOFOLLOW) != 0 ||
        ::fstat(folder.Descriptor(), &self) != 0 || !SameInode(self, files))
        return {};
    Directory trash = folder.OpenParent();
    if (!trash.IsOpen() ||
        ::fstatat(trash.Descriptor(), "files", &files, AT_SYMLINK_NOFOLLOW) != 0 ||
        !SameInode(self, files) || ::fstat(trash.Descriptor(), &trashStat) != 0)
        return {};
    const std::optional<struct stat> home = homeTrash();
    bool isTrash = home && SameInode(trashStat, *home);
    if (!isTrash) {
        // A top-directory trash: .Trash-$uid at the top, or $uid inside the shared .Trash there.
        const std::optional<std::string> real = RealPathOf(trash.Descriptor());
        const std::vector<std::string> names =
            real ? Components(*real) : std::vector<std::string>{};
        Directory above = trash.OpenParent();
        if (!names.empty() && above.IsOpen()) {
            isTrash = IsTopTrashName(names.back(), above.Descriptor());
            if (!isTrash && names.size() >= 2 && IsAllDigits(names.back()) &&
                names[names.size() - 2] == ".Trash") {
                const Directory top = above.OpenParent();
                isTrash = top.IsOpen() && IsMountRootFolder(top.Descriptor());
            }
        }
    }
    return isTrash ? trash.OpenChild("info") : Directory();
}

} // namespace

bool IsTrashFolder(const Directory& folder, const std::string& hostName) {
    return IsTrashFolderGiven(folder, hostName, HomeTrashIdentity);
}

bool LiesInsideTrash(const Directory& folder) {
    return LiesInsideTrashGiven(folder, HomeTrashIdentity);
}

Directory TrashRecordsOf(const Directory& folder) {
    return TrashRecordsOfGiven(folder, HomeTrashIdentity);
}

namespace {

class DesktopTrashAccess : public TrashAccess {
public:
    bool LiesInsideTrash(const Directory& folder) const override {
        return swh::LiesInsideTrash(folder);
    }
    bool IsTrashFolder(const Directory& folder, const std::string& hostName) const override {
        return swh::IsTrashFolder(folder, hostName);
    }
    Directory TrashRecordsOf(const Directory& folder) const override {
        return swh::TrashRecordsOf(folder);
    }
    std::unique_ptr<TrashMover> NewMover() const override {
        return std::make_unique<TrashPlacement>();
    }
    Result Restore(const MovedEntry& entry) const override { return RestoreMovedEntry(entry); }
    Result Purge(const MovedEntry& entry) const override { return PurgeMovedEntry(entry); }
    bool StillThere(const MovedEntry& entry) const override { return MovedEntryStillThere(entry); }
};

} // namespace

const TrashAccess& DesktopTrash() {
    static const DesktopTrashAccess trash;
    return trash;
}

std::string PercentEncodedPath(const std::string& hostPath) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(hostPath.size());
    for (const char c : hostPath) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
            (byte >= '0' && byte <= '9') || (byte != 0 && std::strchr("-._~/", byte) != nullptr)) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += Hex[byte >> 4];
            encoded += Hex[byte & 0x0F];
        }
    }
    return encoded;
}

} // namespace swh
