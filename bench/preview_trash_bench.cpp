// SPDX-License-Identifier: MIT
// Two walks of the cleaning against what they stand in for, on the same trees in the same run:
// - the preview of a tree of N files over M folders against `find DIR -print`, which lists the
//   same tree (both only read; rounds alternate which goes first);
// - the cleaning with MoveToTrash on against the cleaning that deletes, on two identical trees,
//   both with their logs, the trash on the trees' own file system.
// Prints the median of the per-round ratios, and find's start-up alone for reference.
//
// Usage: preview_trash_bench [--files N] [--folders M] [--rounds R]
#include "core/cleaning/CleaningPreview.h"
#include "core/cleaning/CleaningRun.h"
#include "core/list/SettingData.h"
#include "desktop/Trash.h"

#include "BenchSupport.h"
#include "BenchTree.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace swh::bench;

double TimeCommand(const std::string& command) {
    const auto start = Clock::now();
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "%s failed\n", command.c_str());
        std::exit(1);
    }
    return Seconds(start);
}

double TimePreview(const std::string& root, const swh::CleaningSettings& settings,
                   std::uint64_t expected) {
    swh::PreviewCollector collector;
    const auto start = Clock::now();
    swh::PreviewItem(swh::ItemToWalk("bench", root, ""), settings, collector);
    const double seconds = Seconds(start);
    if (collector.Totals().GoCount != expected) {
        std::fprintf(stderr, "the preview found %llu entries, not %llu\n",
                     static_cast<unsigned long long>(collector.Totals().GoCount),
                     static_cast<unsigned long long>(expected));
        std::exit(1);
    }
    return seconds;
}

double TimeClean(const std::string& root, const swh::CleaningSettings& settings) {
    // Events go nowhere: the figure is the run's.
    swh::RunEvents quiet;
    const auto start = Clock::now();
    static_cast<void>(swh::RunCleaning(
        swh::RunRequest{{swh::ItemToWalk("bench", root, "")}, settings, {}}, quiet));
    const double seconds = Seconds(start);
    if (!fs::is_empty(root)) {
        std::fprintf(stderr, "%s was not emptied\n", root.c_str());
        std::exit(1);
    }
    return seconds;
}

} // namespace

int main(int argc, char** argv) {
    const auto [files, folders, rounds] = ReadTreeOptions(argc, argv, 5);
    const std::optional<std::string> folder = MakeBenchFolder();
    if (!folder)
        return 1;
    const std::string& base = *folder;
    // The home trash on the trees' own file system, as a user's trash would be.
    ::setenv("XDG_DATA_HOME", (base + "/data").c_str(), 1);
    swh::ClassSettingData options;
    const swh::CleaningSettings deleting =
        swh::CleaningSettings::From(options, base + "/", &swh::DesktopTrash());
    options.MoveToTrash = 1;
    const swh::CleaningSettings trashing =
        swh::CleaningSettings::From(options, base + "/", &swh::DesktopTrash());
    std::printf("%d files in %d folders, %d rounds, median of per-round ratios\n", files, folders,
                rounds);

    const std::string tree = base + "/tree";
    BuildTree(tree, files, folders);
    const std::uint64_t entries = static_cast<std::uint64_t>(files) + folders;
    std::vector<double> previews, finds, startups, ratios;
    for (int round = 0; round < rounds; ++round) {
        const std::string find = "find '" + tree + "' -print >/dev/null";
        double tPreview, tFind;
        if (round % 2 == 0) {
            tPreview = TimePreview(tree, deleting, entries);
            tFind = TimeCommand(find);
        } else {
            tFind = TimeCommand(find);
            tPreview = TimePreview(tree, deleting, entries);
        }
        startups.push_back(TimeCommand("find /dev/null -print >/dev/null"));
        previews.push_back(tPreview);
        finds.push_back(tFind);
        ratios.push_back(tPreview / tFind);
    }
    std::printf("preview     %.3f s  find -print %.3f s (start-up %.3f s)  ratio %.2f\n",
                Median(previews), Median(finds), Median(startups), Median(ratios));
    fs::remove_all(tree);

    std::vector<double> trashed, deleted;
    ratios.clear();
    for (int round = 0; round < rounds; ++round) {
        const std::string a = base + "/a", b = base + "/b";
        BuildTree(a, files, folders);
        BuildTree(b, files, folders);
        double tTrash, tDelete;
        if (round % 2 == 0) {
            tTrash = TimeClean(a, trashing);
            tDelete = TimeClean(b, deleting);
        } else {
            tDelete = TimeClean(b, deleting);
            tTrash = TimeClean(a, trashing);
        }
        trashed.push_back(tTrash);
        deleted.push_back(tDelete);
        ratios.push_back(tTrash / tDelete);
        fs::remove_all(base + "/data");
        fs::remove_all(base + "/ClearLog");
        fs::remove_all(base + "/ErrorLog");
    }
    std::printf("trash walk  %.3f s  delete walk %.3f s  ratio %.2f\n", Median(trashed),
                Median(deleted), Median(ratios));
    fs::remove_all(base);
    return 0;
}
