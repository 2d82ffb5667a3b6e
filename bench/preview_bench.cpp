// SPDX-License-Identifier: MIT
// The preview WINDOW, as the editor's preview command opens it, against
// `find DIR -printf '%s %p\n'` (output thrown away), which lists the same entries with their sizes
// and is timed as a process, its start-up included. The tree: N files in M folders, nothing kept,
// so every entry is a row of the window's "削除" list. The window's time runs from its making
// (offscreen platform) until that list has been painted with every row, in order of the paths,
// and the summary no longer says the walk goes on: the walk on its own thread, the rows taken in
// every 100 ms, the sort and the layout are all in it. Also the heap the open window holds per
// entry: mallinfo2 (every arena) once it shows every row, less before it was made, divided by the
// rows. One unmeasured round of each warms the caches and the fonts; then rounds alternate which
// goes first. Prints the medians and the median of the per-round ratios.
//
// Usage: preview_bench [--files N] [--folders M] [--rounds R]
#include "core/cleaning/Item.h"
#include "desktop/CleaningSetup.h"
#include "gui/dialogs/PreviewDialog.h"
#include "gui/qt/ModalShow.h"

#include "BenchSupport.h"
#include "BenchTree.h"
#include "PaintWatch.h"
#include "ProcessTiming.h"

#include <QApplication>
#include <QLabel>
#include <QTableView>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <malloc.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace swh::bench;

double HeapInUse() {
    const struct mallinfo2 info = ::mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

struct Shown {
    double Seconds = 0;
    double HeapBytes = 0;
};

Shown TimeWindow(const swh::Item& item, const swh::CleaningSettings& settings, int rows) {
    Shown shown;
    Clock::time_point start;
    double heapBefore = 0;
    swh::SetModalResponderForTesting([&](QDialog& dialog) {
        auto& preview = dynamic_cast<PreviewDialog&>(dialog);
        const QString stillLooking = QString::fromUtf8("調べています");
        PaintWatch watch(preview.ListViewDelete, rows, [&preview, &stillLooking] {
            return !preview.LabelSummary->text().contains(stillLooking);
        });
        bool late = false;
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [&late] { late = true; });
        watchdog.start(120000);
        preview.show();
        while (!watch.Painted && !late)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (!watch.Painted) {
            std::fprintf(stderr, "the preview did not show its %d rows within two minutes\n", rows);
            std::exit(1);
        }
        shown.Seconds = Seconds(start);
        shown.HeapBytes = HeapInUse() - heapBefore;
        return int(QDialog::Accepted);
    });
    heapBefore = HeapInUse();
    start = Clock::now();
    {
        PreviewDialog preview;
        preview.Preview(item, settings);
    }
    swh::SetModalResponderForTesting(nullptr);
    return shown;
}

} // namespace

int main(int argc, char** argv) {
    const auto [files, folders, rounds] = ReadTreeOptions(argc, argv, 5);
    const std::optional<std::string> folder = MakeBenchFolder();
    if (!folder)
        return 1;
    const std::string& base = *folder;
    // Qt's runtime folder inside the bench's, gone with it.
    const std::string runtime = base + "/runtime";
    ::mkdir(runtime.c_str(), 0700);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    const std::string tree = base + "/tree";
    BuildTree(tree, files, folders);
    const int rows = files + folders;
    const swh::Item item = swh::ItemToWalk("bench", tree, "");
    const swh::CleaningSettings settings = swh::CleaningSettingsFor(swh::ClassSettingData{});
    const std::vector<std::string> find = {"find", tree, "-printf", "%s %p\n"};

    TimeWindow(item, settings, rows);
    RunTimed(find);
    std::vector<double> windows, heaps, finds, findRss, ratios;
    for (int round = 0; round < rounds; ++round) {
        Shown window;
        ProcessFigures peer;
        if (round % 2 == 0) {
            window = TimeWindow(item, settings, rows);
            peer = RunTimed(find);
        } else {
            peer = RunTimed(find);
            window = TimeWindow(item, settings, rows);
        }
        windows.push_back(window.Seconds);
        heaps.push_back(window.HeapBytes);
        finds.push_back(peer.Seconds);
        findRss.push_back(MiB(peer.PeakRssKiB));
        ratios.push_back(window.Seconds / peer.Seconds);
    }
    std::printf("preview window over %d files in %d folders (%d rows), %d rounds; medians, the "
                "ratio the median of per-round ones\n",
                files, folders, rows, rounds);
    std::printf("window %.3f s, heap %.1f MiB (%.0f bytes a row)  find -printf %.3f s (peak RSS "
                "%.1f MiB)  ratio %.2f\n",
                Median(windows), Median(heaps) / (1024 * 1024), Median(heaps) / rows, Median(finds),
                Median(findRss), Median(ratios));
    fs::remove_all(base);
    return 0;
}
