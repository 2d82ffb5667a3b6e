// SPDX-License-Identifier: MIT
// The log window against `iconv -f CP932 -t UTF-8 LOG | tac`: a delete log of N lines (Japanese
// and ASCII names, CP932, CR LF) read, decoded, put newest first and shown, until the list's
// first paint with every line in it (offscreen platform). Prints the medians over R rounds, the
// ratio, and the longest the GUI thread was held meanwhile, which is what a user would feel.
//
// Usage: log_view_bench [--lines N] [--rounds R]
#include "gui/dialogs/LogEntryModel.h"
#include "gui/dialogs/LogWindow.h"
#include "gui/qt/ModalShow.h"
#include "system/Cp932.h"

#include "BenchSupport.h"
#include "PaintWatch.h"

#include <QApplication>
#include <QTableView>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using namespace swh::bench;

void WriteLog(const std::string& path, int lines) {
    std::ofstream out(path, std::ios::binary);
    const std::string rule = "====================================\r\n";
    out << rule << "ItemName : bench\r\nPath : /home/user/Downloads\r\n" << rule;
    const std::string japanese = swh::Cp932FromUtf8("写真_");
    for (int i = 0; i < lines; ++i) {
        // Twenty lines a minute, from 2026/12/01 00:00 on, as a cleaning appends them.
        const int minute = i / 20;
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "2026/12/%02d %02d:%02d\t", 1 + minute / 1440 % 28,
                      minute / 60 % 24, minute % 60);
        out << stamp << (i % 3 == 0 ? "[DIR] folder_" : "[File] ")
            << (i % 2 ? japanese : std::string("image_")) << i << ".jpg\r\n";
    }
}

double TimePeer(const std::string& log) {
    const auto start = Clock::now();
    const std::string command = "iconv -f CP932 -t UTF-8 '" + log + "' | tac > /dev/null";
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "iconv | tac failed\n");
        std::exit(1);
    }
    return Seconds(start);
}

struct Shown {
    double Seconds;
    double LongestHold; // the longest the GUI thread was busy in one go
};

Shown TimeWindow(const std::string& dataFolder, int lines) {
    Shown shown{0, 0};
    Clock::time_point start;
    swh::SetModalResponderForTesting([&](QDialog& dialog) {
        auto& window = dynamic_cast<LogWindow&>(dialog);
        PaintWatch watch(window.LogView, lines);
        window.show();
        while (!watch.Painted) {
            const auto turn = Clock::now();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            shown.LongestHold = std::max(shown.LongestHold, Seconds(turn));
        }
        shown.Seconds = Seconds(start);
        return int(QDialog::Accepted);
    });
    LogWindow window;
    start = Clock::now();
    window.ShowLogs(dataFolder, std::string("bench"));
    swh::SetModalResponderForTesting(nullptr);
    return shown;
}

} // namespace

int main(int argc, char** argv) {
    const int lines = std::max(1, Arg(argc, argv, "--lines", 100000));
    const int rounds = std::max(1, Arg(argc, argv, "--rounds", 9));
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    const std::optional<std::string> base = MakeBenchFolder();
    if (!base) {
        std::perror("mkdtemp");
        return 1;
    }
    fs::create_directories(*base + "/ClearLog");
    const std::string log = *base + "/ClearLog/bench.log";
    WriteLog(log, lines);
    std::printf("a delete log of %d lines (%.1f MB), %d rounds, medians\n", lines,
                static_cast<double>(fs::file_size(log)) / 1e6, rounds);

    std::vector<double> ours, holds, theirs, ratios;
    TimeWindow(*base + "/", lines); // warms the caches and the fonts
    for (int round = 0; round < rounds; ++round) {
        const Shown window = TimeWindow(*base + "/", lines);
        const double peer = TimePeer(log);
        ours.push_back(window.Seconds);
        holds.push_back(window.LongestHold);
        theirs.push_back(peer);
        ratios.push_back(window.Seconds / peer);
    }
    std::printf("log window %.3f s (GUI thread held at most %.1f ms)  iconv | tac %.3f s  "
                "ratio %.2f\n",
                Median(ours), Median(holds) * 1000, Median(theirs), Median(ratios));
    fs::remove_all(*base);
    return 0;
}
