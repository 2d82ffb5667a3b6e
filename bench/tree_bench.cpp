// The folder tree's show-time fill (one root per mounted file system, two levels of folders below
// each, made into tree nodes) against `find ROOTS -mindepth 1 -maxdepth 2 -type d` over the same
// roots (the mount points the tree leaves out pruned from find too), alternating over several
// rounds; prints the median ratio. The first round warms the caches and is not counted. Reads this
// machine's own mounts, or takes one folder as the only root.
//
// Usage: tree_bench [--rounds R] [--root FOLDER]
#include "dialogs/Selectdirectory.h"
#include "platform/MountTable.h"

#include "BenchSupport.h"

#include <QApplication>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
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

double TimeFind(const std::string& command) {
    const auto start = Clock::now();
    if (std::system(command.c_str()) < 0) {
        std::fprintf(stderr, "find failed to start\n");
        std::exit(1);
    }
    return Seconds(start);
}

double TimeFill(TFormSelectDirectory& dialog) {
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

} // namespace

int main(int argc, char** argv) {
    const int rounds = std::max(1, Arg(argc, argv, "--rounds", 7));
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    if (const char* root = TextArg(argc, argv, "--root"))
        swh::SetMountTableForTesting("bench " + std::string(root) + " ext4 rw 0 0\n");

    const swh::FolderTreeMounts mounts = swh::ReadMountTable();
    // find reports unreadable folders on standard error and exits with 1; both are expected.
    std::string command = "find";
    // Appended piece by piece: GCC 12 at -O3 takes `" " + std::string` for an overlapping copy.
    for (const swh::MountRoot& root : mounts.Roots)
        command.append(" ").append(Quoted(root.Path));
    command += " -mindepth 1 -maxdepth 2";
    for (const std::string& leftOut : mounts.LeftOut)
        command.append(" -path ").append(Quoted(leftOut)).append(" -prune -o");
    command += " -type d -print 2>/dev/null | wc -l >/dev/null";

    TFormSelectDirectory dialog;
    TimeFill(dialog);
    TimeFind(command);
    std::vector<double> ours, theirs, ratios;
    for (int round = 0; round < rounds; ++round) {
        double tOurs, tFind;
        if (round % 2 == 0) {
            tOurs = TimeFill(dialog);
            tFind = TimeFind(command);
        } else {
            tFind = TimeFind(command);
            tOurs = TimeFill(dialog);
        }
        ours.push_back(tOurs);
        theirs.push_back(tFind);
        ratios.push_back(tOurs / tFind);
    }
    std::printf("%zu roots, %d nodes, %d rounds, median of per-round ratios\n", mounts.Roots.size(),
                NodeCount(dialog.TreeViewDirectoryTree), rounds);
    std::printf("folder tree fill %.4f s  find -maxdepth 2 %.4f s  ratio %.2f\n", Median(ours),
                Median(theirs), Median(ratios));
    return 0;
}
