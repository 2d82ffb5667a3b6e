// SPDX-License-Identifier: MIT
// The cleaning as a script runs it, `sorrelwickhaven --run LIST` (a copy of the program with a
// setting.ini of the bench's own), against `find DIR -mindepth 1 -delete`, both timed as processes
// so that each start-up is in its figure. Every round builds two identical fresh trees, one for
// each, and the two go first in turn; each must leave its tree empty. Cases:
// - one item over N files in M folders, with the delete and error logs on, then off;
// - I "1分" items in one list, each over a folder of F files, against
//   `find ROOT -mindepth 2 -delete` (the items' folders stay, as find leaves them), logs on and
//   off.
// Prints the median times and peak resident memory (ru_maxrss) of both, and the median of the
// per-round ratios. `--files 1000000` is the memory case: two trees of a million files want about
// 10 GB of tmpfs (a page a file).
//
// Usage: clean_bench [--files N] [--folders M] [--rounds R] [--items I] [--item-files F]
//                    [--program PATH-TO-sorrelwickhaven]
#include "BenchSupport.h"
#include "BenchTree.h"
#include "ProcessTiming.h"
#include "ProgramCopy.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace swh::bench;

struct Case {
    int Files;
    int Folders;
    bool ItemPerFolder; // else one item over the whole tree
    bool Logs;
};

// Rounds of one case; the bench ends when a tree was not emptied.
void RunCase(const ProgramCopy& program, const std::string& base, const Case& c, int rounds) {
    swh::ClassSettingData settings;
    settings.MakeDeleteLog = settings.MakeErrorLog = c.Logs ? 1 : 0;
    const std::string ours = base + "/ours", theirs = base + "/find";
    std::vector<swh::ListItem> items;
    if (c.ItemPerFolder)
        for (int f = 0; f < c.Folders; ++f)
            items.push_back(
                IntervalItem("bench" + std::to_string(f), ours + "/dir" + std::to_string(f)));
    else
        items.push_back(IntervalItem("bench", ours));
    program.Write(settings, items);
    const int depth = c.ItemPerFolder ? 2 : 1;
    const std::vector<std::string> find = {"find", theirs, "-mindepth", std::to_string(depth),
                                           "-delete"};

    std::vector<double> oursSeconds, findSeconds, ratios, oursRss, findRss;
    for (int round = 0; round < rounds; ++round) {
        BuildTree(ours, c.Files, c.Folders);
        BuildTree(theirs, c.Files, c.Folders);
        ::sync(); // both trees on disk before either is timed
        ProcessFigures run, peer;
        if (round % 2 == 0) {
            run = RunTimed(program.Run(), program.Options());
            peer = RunTimed(find);
        } else {
            peer = RunTimed(find);
            run = RunTimed(program.Run(), program.Options());
        }
        for (const std::string& tree : {ours, theirs})
            if (!EmptiedTo(tree, depth, c.Folders)) {
                std::fprintf(stderr, "%s was not emptied\n", tree.c_str());
                std::exit(1);
            }
        oursSeconds.push_back(run.Seconds);
        findSeconds.push_back(peer.Seconds);
        ratios.push_back(run.Seconds / peer.Seconds);
        oursRss.push_back(MiB(run.PeakRssKiB));
        findRss.push_back(MiB(peer.PeakRssKiB));
        fs::remove_all(ours);
        fs::remove_all(theirs);
        program.Forget();
    }
    std::printf("%-16s logs %-3s  --run %.3f s (peak RSS %.1f MiB)  find %.3f s (peak RSS %.1f MiB)"
                "  ratio %.2f\n",
                c.ItemPerFolder ? "an item a folder," : "one item,", c.Logs ? "on" : "off",
                Median(oursSeconds), Median(oursRss), Median(findSeconds), Median(findRss),
                Median(ratios));
}

} // namespace

int main(int argc, char** argv) {
    const auto [files, folders, rounds] = ReadTreeOptions(argc, argv, 5);
    const int items = std::max(1, Arg(argc, argv, "--items", 1000));
    const int itemFiles = std::max(1, Arg(argc, argv, "--item-files", 10));
    const std::string programPath = ProgramPath(argc, argv);
    const std::optional<std::string> folder = MakeBenchFolder();
    if (!folder)
        return 1;
    const std::string& base = *folder;
    const ProgramCopy program(programPath, base + "/program");

    std::printf("%d files in %d folders, %d rounds, both as processes; medians, the ratio the "
                "median of per-round ones\n",
                files, folders, rounds);
    for (const bool logs : {true, false})
        RunCase(program, base, Case{files, folders, false, logs}, rounds);
    // Many small items in one run: what each item costs beside its files.
    std::printf("%d items of %d files each, one list\n", items, itemFiles);
    for (const bool logs : {true, false})
        RunCase(program, base, Case{items * itemFiles, items, true, logs}, rounds);
    fs::remove_all(base);
    return 0;
}
