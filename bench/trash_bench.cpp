// SPDX-License-Identifier: MIT
// The cleaning into the trash (MoveToTrash=1, both logs on) as a script runs it,
// `sorrelwickhaven --run LIST`, against the desktop's own ways to the trash, each timed as the
// processes it takes, start-up included:
// (a) N files in M folders that go whole, nothing kept: against find listing what goes with its
//     sizes (`find DIR -mindepth 1 -printf '%s %p\n'`, what the program's log and summary say)
//     followed by one `gio trash` of the M folders, and against one `trash-put` of the M folders
//     (trash-cli; its line is left out when it is not installed);
// (b) file by file: K files in M folders where every folder keeps one file, keep.txt, which the
//     item's exclusion pattern names, against `gio trash` of the K files (as few processes as
//     the length of a command line allows).
// Every contender gets a fresh tree of its own; the rounds change which goes first. Each must
// leave no file but the kept ones, and the trash must hold every file that went.
//
// gio will not use the trash at the top of a tmpfs ("system internal mounts"), so every contender
// is given a home folder of the bench's own ($HOME and $XDG_DATA_HOME) on the trees' file system:
// all move into that home trash by a rename, as a user's cleaning of a folder at home does, and the
// user's own trash is never touched. It is emptied after each round.
//
// Usage: trash_bench [--files N] [--folders M] [--rounds R] [--single-files K]
//                    [--program PATH-TO-sorrelwickhaven]
#include "BenchSupport.h"
#include "BenchTree.h"
#include "ProcessTiming.h"
#include "ProgramCopy.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace swh::bench;

// The regular files below `root`, however deep.
long CountFiles(const std::string& root) {
    long count = 0;
    std::error_code error;
    for (fs::recursive_directory_iterator it(root, error), end; it != end; it.increment(error))
        if (!it->is_directory(error))
            ++count;
    return count;
}

[[noreturn]] void Failed(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::exit(1);
}

struct Contender {
    std::string Name;
    std::function<ProcessFigures(const std::string& tree)> Run;
    std::vector<double> Seconds{};
    std::vector<double> Rss{};
    int Processes = 0;
};

// Rounds over fresh trees, one a contender, in a rotating order; after each, the tree must hold
// `kept` files and the trash `gone` more than before.
void RunRounds(std::vector<Contender>& contenders, const std::string& base, int rounds,
               const std::function<void(const std::string&)>& build, long kept, long gone,
               const std::string& trash, const std::function<void()>& afterRound) {
    for (int round = 0; round < rounds; ++round) {
        std::vector<std::string> trees;
        for (std::size_t i = 0; i < contenders.size(); ++i) {
            trees.push_back(base + "/tree" + std::to_string(i));
            build(trees.back());
        }
        for (std::size_t step = 0; step < contenders.size(); ++step) {
            const std::size_t i = (round + step) % contenders.size();
            const long before = CountFiles(trash + "/files");
            const ProcessFigures figures = contenders[i].Run(trees[i]);
            if (CountFiles(trees[i]) != kept)
                Failed(contenders[i].Name + " left " + std::to_string(CountFiles(trees[i])) +
                       " files, not " + std::to_string(kept));
            const long moved = CountFiles(trash + "/files") - before;
            if (moved != gone)
                Failed(contenders[i].Name + " put " + std::to_string(moved) +
                       " files in the trash, not " + std::to_string(gone));
            contenders[i].Seconds.push_back(figures.Seconds);
            contenders[i].Rss.push_back(MiB(figures.PeakRssKiB));
            contenders[i].Processes = figures.Processes;
        }
        for (const std::string& tree : trees)
            fs::remove_all(tree);
        fs::remove_all(trash);
        afterRound();
    }
}

// A line for the program, then one for each peer with the median of the per-round ratios.
void PrintRatios(const std::vector<Contender>& contenders) {
    const Contender& ours = contenders.front();
    for (const Contender& c : contenders) {
        std::printf("  %-30s %.3f s (peak RSS %5.1f MiB, %d process%s)", c.Name.c_str(),
                    Median(c.Seconds), Median(c.Rss), c.Processes, c.Processes > 1 ? "es" : "");
        if (&c != &ours) {
            std::vector<double> ratios;
            for (std::size_t r = 0; r < ours.Seconds.size(); ++r)
                ratios.push_back(ours.Seconds[r] / c.Seconds[r]);
            std::printf("  ratio %.2f", Median(ratios));
        }
        std::printf("\n");
    }
}

} // namespace

int main(int argc, char** argv) {
    const auto [files, folders, rounds] = ReadTreeOptions(argc, argv, 5);
    const int singles = std::max(1, Arg(argc, argv, "--single-files", 20000));
    const std::string programPath = ProgramPath(argc, argv);
    const std::optional<std::string> folder = MakeBenchFolder();
    if (!folder)
        return 1;
    const std::string& base = *folder;
    const ProgramCopy program(programPath, base + "/program");
    const std::string home = base + "/home";
    const std::string trash = home + "/data/Trash";
    fs::create_directories(home + "/data");
    const ProcessOptions options =
        program.Options({"HOME=" + home, "XDG_DATA_HOME=" + home + "/data"});
    swh::ClassSettingData settings;
    settings.MoveToTrash = 1;
    const auto forget = [&program] { program.Forget(); };

    std::printf("into the trash on %s, %d rounds, all as processes; medians, ratios the median of "
                "per-round ones\n",
                fs::path(base).parent_path().c_str(), rounds);

    // The trees are tree0, tree1...: one a contender, in their order. The program's item is over
    // tree0, so it comes first.
    const auto ourRun = [&](const std::string&) { return RunTimed(program.Run(), options); };
    // `command` followed by the folders of `tree`.
    const auto withFolders = [folders](std::vector<std::string> command, const std::string& tree) {
        for (int f = 0; f < folders; ++f)
            command.push_back(tree + "/dir" + std::to_string(f));
        return command;
    };

    std::printf("(a) %d files in %d folders that go whole\n", files, folders);
    program.Write(settings, {IntervalItem("bench", base + "/tree0")});
    std::vector<Contender> whole;
    whole.push_back({"sorrelwickhaven --run", ourRun});
    whole.push_back(
        {"find -printf + gio trash", [&](const std::string& tree) {
             ProcessFigures listed =
                 RunTimed({"find", tree, "-mindepth", "1", "-printf", "%s %p\n"}, options);
             const ProcessFigures moved = RunTimed(withFolders({"gio", "trash"}, tree), options);
             listed.Seconds += moved.Seconds;
             listed.PeakRssKiB = std::max(listed.PeakRssKiB, moved.PeakRssKiB);
             listed.Processes += moved.Processes;
             return listed;
         }});
    const bool trashCli = OnPath("trash-put");
    if (trashCli)
        whole.push_back({"trash-put", [&](const std::string& tree) {
                             return RunTimed(withFolders({"trash-put"}, tree), options);
                         }});
    const auto buildWhole = [&](const std::string& tree) { BuildTree(tree, files, folders); };
    RunRounds(whole, base, rounds, buildWhole, 0, files, trash, forget);
    PrintRatios(whole);
    if (!trashCli)
        std::printf("  trash-put: not installed (trash-cli), its line left out\n");

    std::printf("(b) %d files in %d folders, one more kept in each, so each goes alone\n", singles,
                folders);
    program.Write(settings, {IntervalItem("bench", base + "/tree0", "^keep\\.txt$")});
    const auto buildKeeping = [&](const std::string& tree) {
        BuildTree(tree, singles, folders);
        for (int f = 0; f < folders; ++f)
            WriteOneByteFile(tree + "/dir" + std::to_string(f) + "/keep.txt");
    };
    std::vector<Contender> single;
    single.push_back({"sorrelwickhaven --run", ourRun});
    single.push_back({"gio trash", [&](const std::string& tree) {
                          std::vector<std::string> paths;
                          for (int i = 0; i < singles; ++i)
                              paths.push_back(TreeFilePath(tree, i, folders));
                          return RunTimedInChunks({"gio", "trash"}, paths, options);
                      }});
    RunRounds(single, base, rounds, buildKeeping, folders, singles, trash, forget);
    PrintRatios(single);
    fs::remove_all(base);
    return 0;
}
