// SPDX-License-Identifier: MIT
// The cleaning walk against `find DIR -mindepth 1 -delete`: two identical trees of N files over
// M sub-folders, one emptied by CleanItem and one by find, in alternating order over several
// rounds; prints the median ratio with both logs on (the defaults) and with both off.
//
// Usage: clean_bench [--files N] [--folders M] [--rounds R]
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

double TimeFind(const std::string& root) {
    const auto start = Clock::now();
    const std::string command = "find '" + root + "' -mindepth 1 -delete";
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "find failed\n");
        std::exit(1);
    }
    return Seconds(start);
}

double TimeCleanItem(TrayCleaner& cleaner, const std::string& root) {
    // The one item of the list; ASCII, so the CP932 path is the host path.
    cleaner.ClearItemList();
    cleaner.AddItemFromLine(swh::ListItem{"bench", root, swh::IntervalKindText(),
                                          swh::IntervalLabels().front().Label, ""});
    const auto start = Clock::now();
    // The cleaning runs on the form's worker thread; its time is until the worker is done.
    cleaner.CleanAllNow();
    cleaner.WaitForCleaning();
    return Seconds(start);
}

} // namespace

int main(int argc, char** argv) {
    const int files = Arg(argc, argv, "--files", 100000);
    const int folders = std::max(1, Arg(argc, argv, "--folders", 100));
    const int rounds = std::max(1, Arg(argc, argv, "--rounds", 5));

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
    for (const bool logs : {true, false}) {
        swh::ClassSettingData settings;
        settings.MakeDeleteLog = settings.MakeErrorLog = logs ? 1 : 0;
        swh::WriteSettings(base + "/setting.ini", settings);
        TrayCleaner cleaner;
        std::vector<double> ours, theirs, ratios;
        for (int round = 0; round < rounds; ++round) {
            const std::string a = base + "/a", b = base + "/b";
            BuildTree(a, files, folders);
            BuildTree(b, files, folders);
            ::sync(); // both trees on disk before either is timed
            double tOurs, tFind;
            if (round % 2 == 0) {
                tOurs = TimeCleanItem(cleaner, a);
                tFind = TimeFind(b);
            } else {
                tFind = TimeFind(b);
                tOurs = TimeCleanItem(cleaner, a);
            }
            if (!fs::is_empty(a) || !fs::is_empty(b)) {
                std::fprintf(stderr, "a tree was not emptied\n");
                return 1;
            }
            ours.push_back(tOurs);
            theirs.push_back(tFind);
            ratios.push_back(tOurs / tFind);
            fs::remove_all(base + "/ClearLog");
            fs::remove_all(base + "/ErrorLog");
            QCoreApplication::processEvents();
        }
        std::printf("logs %-3s  CleanItem %.3f s  find %.3f s  ratio %.2f\n", logs ? "on" : "off",
                    Median(ours), Median(theirs), Median(ratios));
    }
    fs::remove_all(base);
    return 0;
}
