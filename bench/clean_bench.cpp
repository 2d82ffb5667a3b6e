// SPDX-License-Identifier: MIT
// The cleaning walk against `find DIR -mindepth 1 -delete`: two identical trees of N files over
// M sub-folders, one emptied by the program's cleaning and one by find, in alternating order over
// several rounds; prints the median ratio with both logs on (the defaults) and with both off.
// Then many small items at once: I items, each over a folder of F files, against
// `find DIR -mindepth 2 -delete` of the same files.
//
// Usage: clean_bench [--files N] [--folders M] [--rounds R] [--items I] [--item-files F]
#include "core/list/ScheduleText.h"
#include "core/list/SettingsFile.h"
#include "gui/tray/TrayCleaner.h"
#include "gui/tray/TrayIcon.h"
#include "system/ExecutableFolder.h"

#include "BenchSupport.h"
#include "BenchTree.h"

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace swh::bench;

double TimeFind(const std::string& root, int minDepth) {
    const auto start = Clock::now();
    const std::string command =
        "find '" + root + "' -mindepth " + std::to_string(minDepth) + " -delete";
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "find failed\n");
        std::exit(1);
    }
    return Seconds(start);
}

// The list: one item over `root`, or with `itemPerFolder` one item over each of its sub-folders,
// all "1分" items as a tick finds them due together. ASCII, so the CP932 path is the host path.
void SetItems(TrayCleaner& cleaner, const std::string& root, int folders, bool itemPerFolder) {
    cleaner.ClearItemList();
    const std::string& interval = swh::IntervalLabels().front().Label;
    if (!itemPerFolder) {
        cleaner.AddItemFromLine(
            swh::ListItem{"bench", root, swh::IntervalKindText(), interval, ""});
        return;
    }
    for (int f = 0; f < folders; ++f)
        cleaner.AddItemFromLine(swh::ListItem{"bench" + std::to_string(f),
                                              root + "/dir" + std::to_string(f),
                                              swh::IntervalKindText(), interval, ""});
}

double TimeCleaning(TrayCleaner& cleaner) {
    const auto start = Clock::now();
    // The cleaning runs on the form's worker thread; its time is until the worker is done.
    cleaner.CleanAllNow();
    cleaner.WaitForCleaning();
    return Seconds(start);
}

struct Case {
    int Files;
    int Folders;
    bool ItemPerFolder; // else one item over the whole tree
    bool Logs;
};

// Rounds of one case, the two trees emptied in alternating order; false when one was not.
bool RunCase(const std::string& base, const Case& c, int rounds) {
    swh::ClassSettingData settings;
    settings.MakeDeleteLog = settings.MakeErrorLog = c.Logs ? 1 : 0;
    if (!swh::WriteSettings(base + "/setting.ini", settings)) {
        std::fprintf(stderr, "cannot write %s/setting.ini\n", base.c_str());
        return false;
    }
    TrayCleaner cleaner;
    // The items' folders stay, as find leaves the folders it starts below.
    const int findDepth = c.ItemPerFolder ? 2 : 1;
    std::vector<double> ours, theirs, ratios;
    for (int round = 0; round < rounds; ++round) {
        const std::string a = base + "/a", b = base + "/b";
        BuildTree(a, c.Files, c.Folders);
        BuildTree(b, c.Files, c.Folders);
        SetItems(cleaner, a, c.Folders, c.ItemPerFolder);
        ::sync(); // both trees on disk before either is timed
        double tOurs, tFind;
        if (round % 2 == 0) {
            tOurs = TimeCleaning(cleaner);
            tFind = TimeFind(b, findDepth);
        } else {
            tFind = TimeFind(b, findDepth);
            tOurs = TimeCleaning(cleaner);
        }
        const std::string left = c.ItemPerFolder ? "/dir0" : "";
        if (!fs::is_empty(a + left) || !fs::is_empty(b + left)) {
            std::fprintf(stderr, "a tree was not emptied\n");
            return false;
        }
        ours.push_back(tOurs);
        theirs.push_back(tFind);
        ratios.push_back(tOurs / tFind);
        fs::remove_all(a);
        fs::remove_all(b);
        fs::remove_all(base + "/ClearLog");
        fs::remove_all(base + "/ErrorLog");
        QCoreApplication::processEvents();
    }
    std::printf("%s, logs %-3s  cleaning %.3f s  find %.3f s  ratio %.2f\n",
                c.ItemPerFolder ? "an item a folder" : "one item", c.Logs ? "on" : "off",
                Median(ours), Median(theirs), Median(ratios));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const auto [files, folders, rounds] = ReadTreeOptions(argc, argv, 5);
    const int items = std::max(1, Arg(argc, argv, "--items", 1000));
    const int itemFiles = std::max(1, Arg(argc, argv, "--item-files", 10));

    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    const std::optional<std::string> folder = MakeBenchFolder();
    if (!folder)
        return 1;
    const std::string& base = *folder;
    // Balloons are coalesced and none reaches a screen here; the per-file record is still kept.
    swh::TrayIcon::SetBalloonObserverForTesting([](const QString&, const QString&) {});

    std::printf("%d files in %d folders, %d rounds, median of per-round ratios\n", files, folders,
                rounds);
    for (const bool logs : {true, false})
        if (!RunCase(base, Case{files, folders, false, logs}, rounds))
            return 1;
    // Many small items due in the same minute: what each item costs beside its files.
    std::printf("%d items of %d files each\n", items, itemFiles);
    for (const bool logs : {true, false})
        if (!RunCase(base, Case{items * itemFiles, items, true, logs}, rounds))
            return 1;
    fs::remove_all(base);
    return 0;
}
