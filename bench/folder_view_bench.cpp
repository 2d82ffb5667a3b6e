// SPDX-License-Identifier: MIT
// The list editor's folder contents view against `ls -A` of the same folder: a folder of N entries
// (files and sub-folders, mixed-case and Japanese names), the view rebuilt from the folder text,
// laid out and painted on the offscreen platform, and ls sorting by the same locale. ls's process
// start-up is timed apart, as `ls -A` of an empty folder, and taken off, so the ratio compares the
// view with ls's work. The three run in turn, in a rotating order, over many rounds (51 by default)
// after one that warms the caches; prints the medians, the median of per-round ratios, and the
// same ratio in processor time.
//
// Usage: folder_view_bench [--entries N] [--rounds R]
// The locale is C.UTF-8 for both, set by the bench itself before anything reads it, since collation
// in one locale costs more than in another: the figure is the one for the locale it prints.
#include "gui/editor/FolderContentsModel.h"
#include "gui/editor/ListEditorWindow.h"
#include "gui/tray/TrayCleaner.h"
#include "system/ExecutableFolder.h"

#include "BenchSupport.h"
#include "PaintWatch.h"
#include "ProcessTiming.h"

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace swh::bench;

// Both the view and ls sort in this locale.
constexpr const char* Locale = "C.UTF-8";

// One in ten a folder; names of several shapes, so the collation has work to do.
void BuildFolder(const std::string& root, int entries) {
    ::mkdir(root.c_str(), 0755);
    const char* const shapes[] = {"Report-%d.txt", "photo_%d.JPG", "データ%d.csv", ".cache%d",
                                  "mail %d.eml",   "写真%d.png",   "Zeta%d",       "alpha%d.log"};
    for (int i = 0; i < entries; ++i) {
        // Multiplying by a number prime to the count scatters the creation order.
        const int n = static_cast<int>((static_cast<long long>(i) * 7919) % entries);
        char name[64];
        std::snprintf(name, sizeof name, shapes[n % 8], n);
        const std::string path = root + "/" + name;
        if (n % 10 == 0) {
            ::mkdir(path.c_str(), 0755);
            continue;
        }
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) {
            std::perror(path.c_str());
            std::exit(1);
        }
        ::close(fd);
    }
}

struct Timing {
    double Wall = 0;    // seconds that pass
    double Cpu = 0;     // seconds of processor time spent, which a busy machine moves less
    double Stalled = 0; // the longest the GUI thread did not get round to its event loop
};

double ProcessCpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// ls -A of the folder as a process, its output thrown away.
Timing TimeLs(const std::string& root) {
    ProcessOptions options;
    options.Environment = {std::string("LC_ALL=") + Locale};
    const ProcessFigures ls = RunTimed({"ls", "-A", root}, options);
    return Timing{ls.Seconds, ls.CpuSeconds};
}

// The folder text typed in, until the view has been rebuilt, laid out and painted. A view that
// fills itself later (from another thread, or once the typing pauses) is waited for.
Timing TimeView(ListEditorWindow& editor, const QString& root, int entries) {
    editor.EditFolderPath->clear();
    // The view is read off the GUI thread: wait until it shows the empty text, or the folder's
    // rows from the round before would count as painted.
    editor.WaitForFolderContents();
    QCoreApplication::processEvents();
    PaintWatch watch(editor.ListViewCurrentFileList, entries);
    bool late = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&late] { late = true; });
    watchdog.start(60000);
    // A timer that fires every millisecond while the GUI thread is free: the longest gap
    // between two of its ticks is the longest the window could not answer.
    QTimer heartbeat;
    auto lastBeat = Clock::now();
    double stalled = 0;
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        stalled = std::max(stalled, Seconds(lastBeat));
        lastBeat = Clock::now();
    });
    heartbeat.start(1);
    const auto start = Clock::now();
    const double cpuStart = ProcessCpuSeconds();
    lastBeat = start;
    editor.EditFolderPath->setText(root);
    while (!watch.Painted && !late)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    stalled = std::max(stalled, Seconds(lastBeat));
    const Timing timing{Seconds(start), ProcessCpuSeconds() - cpuStart, stalled};
    if (!watch.Painted) {
        std::fprintf(stderr, "the view did not show the %d entries within a minute\n", entries);
        std::exit(1);
    }
    return timing;
}

// Reading and ordering alone, without the widget.
double TimeRead(const QString& root) {
    const auto start = Clock::now();
    const std::vector<swh::FolderContentsEntry> entries = swh::ReadFolderContents(root);
    return entries.empty() ? 0 : Seconds(start);
}

} // namespace

int main(int argc, char** argv) {
    // First, before Qt or anything else reads the locale: the view's collation follows the
    // process locale, as ls's does.
    ::setenv("LC_ALL", Locale, 1);
    const int entries = std::max(1, Arg(argc, argv, "--entries", 10000));
    const int rounds = std::max(1, Arg(argc, argv, "--rounds", 51));

    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    const std::optional<std::string> folder = MakeBenchFolder();
    if (!folder)
        return 1;
    const std::string& base = *folder;
    const std::string root = base + "/folder";
    BuildFolder(root, entries);

    TrayCleaner cleaner;
    TheTrayCleaner = &cleaner;
    ListEditorWindow editor;
    TheListEditor = &editor;
    editor.show();
    QCoreApplication::processEvents();

    const std::string empty = base + "/empty";
    ::mkdir(empty.c_str(), 0755);
    const QString rootText = QString::fromStdString(root);
    TimeView(editor, rootText, entries);
    TimeLs(root);
    TimeLs(empty);

    std::vector<double> views, lss, starts, ratios, wholeRatios, cpuRatios, reads, stalls;
    for (int round = 0; round < rounds; ++round) {
        Timing view, ls, start;
        // Each of the three goes first, second and third in turn, so that none is always the
        // one that meets the caches its predecessor left.
        for (int step = 0; step < 3; ++step)
            switch ((round + step) % 3) {
            case 0:
                view = TimeView(editor, rootText, entries);
                break;
            case 1:
                ls = TimeLs(root);
                break;
            default:
                start = TimeLs(empty);
                break;
            }
        views.push_back(view.Wall);
        stalls.push_back(view.Stalled);
        lss.push_back(ls.Wall);
        starts.push_back(start.Wall);
        wholeRatios.push_back(view.Wall / ls.Wall);
        // A round where start-up outweighed the whole has no ratio.
        if (ls.Wall > start.Wall)
            ratios.push_back(view.Wall / (ls.Wall - start.Wall));
        if (ls.Cpu > start.Cpu)
            cpuRatios.push_back(view.Cpu / (ls.Cpu - start.Cpu));
        reads.push_back(TimeRead(rootText));
    }
    std::printf("%d entries, locale %s, %d rounds, medians, ratios the median of per-round ones\n",
                entries, Locale, rounds);
    std::printf("view %.1f ms (reading and ordering %.1f of them)  ls -A %.1f ms, of which "
                "start-up (ls -A of an empty folder) %.1f ms\n",
                1e3 * Median(views), 1e3 * Median(reads), 1e3 * Median(lss), 1e3 * Median(starts));
    std::printf("longest the window could not answer while it filled: %.1f ms (worst %.1f; aim: "
                "within 100)\n",
                1e3 * Median(stalls), 1e3 * *std::max_element(stalls.begin(), stalls.end()));
    if (!ratios.empty())
        std::printf("ratio to ls's work %.2f (aim: within 1.5)  to ls as a whole %.2f\n",
                    Median(ratios), Median(wholeRatios));
    if (!cpuRatios.empty())
        std::printf("the same in processor time, steadier on a busy machine: ratio %.2f\n",
                    Median(cpuRatios));
    TheListEditor = nullptr;
    TheTrayCleaner = nullptr;
    fs::remove_all(base);
    return 0;
}
