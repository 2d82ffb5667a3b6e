// SPDX-License-Identifier: MIT
// The folder tree's show-time fill (one root per mounted file system, two levels of folders below
// each, made into sorted tree nodes) against the bare listing of the same folders in this process:
// what `find ROOTS -mindepth 1 -maxdepth 2 -type d` does (read each folder, keep the sub-folders by
// their directory entry type, links not followed, the mount points the tree leaves out pruned),
// without find's process starts, which on this tree cost more than its work. Both alternate over
// several rounds after a round that warms the caches; prints the median of per-round ratios. For
// reference it also times find itself, and the same command over an empty folder, which is its
// start-up alone. Reads this machine's own mounts, or takes one folder as the only root.
//
// Usage: tree_bench [--rounds R] [--root FOLDER]
#include "gui/dialogs/FolderPickerDialog.h"
#include "system/MountTable.h"

#include "BenchSupport.h"

#include <QApplication>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace swh::bench;

const char* TextArg(int argc, char** argv, const char* name) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return argv[i + 1];
    return nullptr;
}

std::string Quoted(const std::string& path) {
    std::string quoted = "'";
    for (char c : path)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The paths of the folders `levels` deep below the open folder `fd` at `path`, appended to
// `found`; `fd` is closed.
void ListFolders(int fd, const std::string& path, int levels,
                 const std::vector<std::string>& leftOut, std::vector<std::string>& found) {
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
        ::close(fd);
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        unsigned char type = entry->d_type;
        if (type == DT_UNKNOWN) {
            struct stat st {};
            if (::fstatat(::dirfd(dir), name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            type = S_ISDIR(st.st_mode) ? DT_DIR : DT_REG;
        }
        if (type != DT_DIR)
            continue;
        std::string child = (path == "/" ? "" : path) + "/" + name;
        if (std::find(leftOut.begin(), leftOut.end(), child) != leftOut.end())
            continue;
        if (levels > 1) {
            const int childFd =
                ::openat(::dirfd(dir), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (childFd >= 0)
                ListFolders(childFd, child, levels - 1, leftOut, found);
        }
        found.push_back(std::move(child));
    }
    ::closedir(dir);
}

double TimeListing(const swh::FolderTreeMounts& mounts, std::size_t& folders) {
    const auto start = Clock::now();
    std::vector<std::string> found;
    for (const swh::MountRoot& root : mounts.Roots) {
        const int fd = ::open(root.Path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0)
            ListFolders(fd, root.Path, 2, mounts.LeftOut, found);
    }
    const double seconds = Seconds(start);
    folders = found.size();
    return seconds;
}

double TimeCommand(const std::string& command) {
    const auto start = Clock::now();
    if (std::system(command.c_str()) < 0) {
        std::fprintf(stderr, "find failed to start\n");
        std::exit(1);
    }
    return Seconds(start);
}

double TimeFill(FolderPickerDialog& dialog) {
    const auto start = Clock::now();
    dialog.FormShow();
    return Seconds(start);
}

int NodeCount(QTreeWidget* tree) {
    int count = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        ++count;
    return count;
}

// find over `roots`, standard error and output thrown away. find reports unreadable folders and
// exits with 1; both are expected.
std::string FindCommand(const std::vector<std::string>& roots,
                        const std::vector<std::string>& leftOut) {
    std::string command = "find";
    // Appended piece by piece: GCC 12 at -O3 takes `" " + std::string` for an overlapping copy.
    for (const std::string& root : roots)
        command.append(" ").append(Quoted(root));
    command += " -mindepth 1 -maxdepth 2";
    for (const std::string& path : leftOut)
        command.append(" -path ").append(Quoted(path)).append(" -prune -o");
    command += " -type d -print 2>/dev/null | wc -l >/dev/null";
    return command;
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = std::max(1, Arg(argc, argv, "--rounds", 21));
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    if (const char* root = TextArg(argc, argv, "--root"))
        swh::SetMountTableForTesting("bench " + std::string(root) + " ext4 rw 0 0\n");

    const swh::FolderTreeMounts mounts = swh::ReadMountTable();
    std::vector<std::string> roots;
    for (const swh::MountRoot& root : mounts.Roots)
        roots.push_back(root.Path);
    const std::string find = FindCommand(roots, mounts.LeftOut);
    const std::optional<std::string> empty = MakeBenchFolder();
    if (!empty)
        return 1;
    const std::string findEmpty = FindCommand({*empty}, {});

    FolderPickerDialog dialog;
    std::size_t listed = 0;
    TimeFill(dialog);
    TimeListing(mounts, listed);
    std::vector<double> ours, theirs, ratios;
    for (int round = 0; round < rounds; ++round) {
        double tOurs, tListing;
        if (round % 2 == 0) {
            tOurs = TimeFill(dialog);
            tListing = TimeListing(mounts, listed);
        } else {
            tListing = TimeListing(mounts, listed);
            tOurs = TimeFill(dialog);
        }
        ours.push_back(tOurs);
        theirs.push_back(tListing);
        ratios.push_back(tOurs / tListing);
    }
    std::vector<double> finds, starts;
    for (int round = 0; round < std::min(rounds, 7); ++round) {
        finds.push_back(TimeCommand(find));
        starts.push_back(TimeCommand(findEmpty));
    }
    ::rmdir(empty->c_str());

    const int nodes = NodeCount(dialog.TreeViewDirectoryTree);
    std::printf("%zu roots, %d nodes, %d rounds, median of per-round ratios\n", roots.size(), nodes,
                rounds);
    std::printf(
        "folder tree fill %.2f ms  listing the same folders in-process %.2f ms  ratio %.2f\n",
        1e3 * Median(ours), 1e3 * Median(theirs), Median(ratios));
    if (listed + roots.size() != static_cast<std::size_t>(nodes))
        std::printf("note: the listing found %zu folders below the roots, the tree %zu (the "
                    "folders changed during the run?)\n",
                    listed, nodes - roots.size());
    std::printf("for reference, find -maxdepth 2 | wc -l %.2f ms, of which start-up (the same "
                "over an empty folder) %.2f ms\n",
                1e3 * Median(finds), 1e3 * Median(starts));
    return 0;
}
