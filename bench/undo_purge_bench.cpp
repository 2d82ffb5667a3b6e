// SPDX-License-Identifier: MIT
// Taking back a run and purging what it moved, against what they stand in for, on the same trees
// in the same run:
// - the undo of a run that moved N files (over M folders, one file in each kept so that every
//   file goes alone) into the trash, against that run itself;
// - the purge of those N entries from the trash, each checked as still ours, against `rm -rf` of
//   the trash's files/ and info/ after the same run.
// Prints the median of the per-round ratios.
//
// Usage: undo_purge_bench [--files N] [--folders M] [--rounds R]
#include "core/cleaning/CleaningRun.h"
#include "core/cleaning/TrashJournal.h"
#include "core/cleaning/TrashUndo.h"
#include "core/list/SettingData.h"
#include "desktop/Trash.h"

#include "BenchSupport.h"
#include "BenchTree.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace swh::bench;

// The tree with a kept file in each folder, so that no folder goes into the trash whole.
void BuildKeptTree(const std::string& root, int files, int folders) {
    BuildTree(root, files, folders);
    for (int f = 0; f < folders; ++f)
        if (std::FILE* kept =
                std::fopen((root + "/dir" + std::to_string(f) + "/x.keep").c_str(), "w"))
            std::fclose(kept);
}

double TimeRun(const std::string& root, const swh::CleaningSettings& settings, int files) {
    swh::RunEvents quiet;
    const auto start = Clock::now();
    const swh::RunOutcome run = swh::RunCleaning(
        swh::RunRequest{{swh::ItemToWalk("bench", root, "keep")}, settings, {}}, quiet);
    const double seconds = Seconds(start);
    if (run.FilesTrashed() != static_cast<std::uint64_t>(files)) {
        std::fprintf(stderr, "the run moved %llu files, not %d\n",
                     static_cast<unsigned long long>(run.FilesTrashed()), files);
        std::exit(1);
    }
    return seconds;
}

} // namespace

int main(int argc, char** argv) {
    const auto [files, folders, rounds] = ReadTreeOptions(argc, argv, 3);
    const std::optional<std::string> folder = MakeBenchFolder();
    if (!folder)
        return 1;
    const std::string& base = *folder;
    ::setenv("XDG_DATA_HOME", (base + "/data").c_str(), 1);
    swh::ClassSettingData options;
    options.MoveToTrash = 1;
    options.MakeDeleteLog = 0;
    options.MakeErrorLog = 0;
    const swh::CleaningSettings trashing =
        swh::CleaningSettings::From(options, base + "/", &swh::DesktopTrash());
    const std::string tree = base + "/tree";
    const std::string trash = base + "/data/Trash";
    std::printf("%d files in %d folders, %d rounds, median of per-round ratios\n", files, folders,
                rounds);

    std::vector<double> runs, undos, undoRatios, purges, removals, purgeRatios;
    for (int round = 0; round < rounds; ++round) {
        swh::TrashJournal journal(swh::TrashJournal::PathIn(base + "/"));
        BuildKeptTree(tree, files, folders);
        const double tRun = TimeRun(tree, trashing, files);
        auto start = Clock::now();
        const swh::UndoOutcome undone = swh::UndoLastRuns(journal, swh::DesktopTrash());
        const double tUndo = Seconds(start);
        if (undone.Restored != static_cast<std::uint64_t>(files) || !undone.AllBack()) {
            std::fprintf(stderr, "the undo put back %llu of %d\n",
                         static_cast<unsigned long long>(undone.Restored), files);
            return 1;
        }
        runs.push_back(tRun);
        undos.push_back(tUndo);
        undoRatios.push_back(tUndo / tRun);

        // The tree is back: the same run again, then its entries purged; once more, then rm -rf.
        TimeRun(tree, trashing, files);
        start = Clock::now();
        const swh::PurgeOutcome purged = swh::PurgeMovedBefore(
            journal, swh::DesktopTrash(), std::numeric_limits<std::time_t>::max());
        const double tPurge = Seconds(start);
        if (purged.Purged.size() != static_cast<std::size_t>(files)) {
            std::fprintf(stderr, "the purge took %zu of %d\n", purged.Purged.size(), files);
            return 1;
        }
        fs::remove_all(tree);
        BuildKeptTree(tree, files, folders);
        TimeRun(tree, trashing, files);
        start = Clock::now();
        if (std::system(("rm -rf '" + trash + "/files' '" + trash + "/info'").c_str()) != 0)
            return 1;
        const double tRemove = Seconds(start);
        purges.push_back(tPurge);
        removals.push_back(tRemove);
        purgeRatios.push_back(tPurge / tRemove);
        fs::remove_all(tree);
        fs::remove_all(base + "/data");
        fs::remove(journal.Path());
    }
    std::printf("undo        %.3f s  the run itself %.3f s  ratio %.2f\n", Median(undos),
                Median(runs), Median(undoRatios));
    std::printf("purge       %.3f s  rm -rf of files/ and info/ %.3f s  ratio %.2f\n",
                Median(purges), Median(removals), Median(purgeRatios));
    fs::remove_all(base);
    return 0;
}
