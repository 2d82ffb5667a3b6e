// SPDX-License-Identifier: MIT
// The list editor's grid opening a list of N items (100,000 by default) against a plain
// QTableWidget filled from the same file: each reads the list with the same reader, fills its
// grid and paints it once on the offscreen platform, in the window's own size. The grid's open is
// the open command's: the load and the snapshot that tells unsaved changes apart. The two run in
// turn, each first in every other round, over many rounds (11 by default) after one that warms
// the caches; prints the medians, the median of per-round ratios, the first round's figures, and
// the heap each grid holds once it has painted, measured by the allocator, with the ratio of the
// two.
//
// Usage: grid_bench [--items N] [--rounds R]
#include "core/list/ListFile.h"
#include "gui/editor/ItemGrid.h"
#include "gui/editor/ListChangeTracker.h"
#include "gui/editor/ListEditorWindow.h"
#include "gui/qt/QtText.h"
#include "gui/tray/TrayCleaner.h"
#include "system/Cp932.h"

#include "BenchSupport.h"
#include "PaintWatch.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QTableWidget>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <malloc.h>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace swh::bench;

// Items of the shapes a user keeps: Japanese names, folders below the home folder, both kinds of
// schedule, exclusions on some.
void WriteList(const std::string& path, int items) {
    const std::string interval = swh::Cp932FromUtf8("間隔指定");
    const std::string date = swh::Cp932FromUtf8("日時指定");
    const std::string hour = swh::Cp932FromUtf8("1時間");
    const std::string days = swh::Cp932FromUtf8("03:00 [月][水][金]");
    std::vector<swh::ListItem> list;
    list.reserve(static_cast<std::size_t>(items));
    for (int i = 0; i < items; ++i) {
        const std::string n = std::to_string(i);
        const bool byDate = i % 3 == 0;
        list.push_back({swh::Cp932FromUtf8("ダウンロード") + n,
                        swh::Cp932FromUtf8("/home/user/ダウンロード/フォルダ") + n,
                        byDate ? date : interval, byDate ? days : hour,
                        i % 4 == 0 ? "\\.pdf$;\\.txt$" : ""});
    }
    if (!swh::WriteListFile(path, list)) {
        std::fprintf(stderr, "the list %s could not be written\n", path.c_str());
        std::exit(1);
    }
}

// Bytes the allocator has handed out and not had back.
std::size_t HeapInUse() {
    const struct mallinfo2 info = ::mallinfo2();
    return info.uordblks + info.hblkhd;
}

void WaitForPaint(const PaintWatch& watch) {
    bool late = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&late] { late = true; });
    watchdog.start(120000);
    while (!watch.Painted && !late)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (!watch.Painted) {
        std::fprintf(stderr, "a grid did not paint its rows within two minutes\n");
        std::exit(1);
    }
}

struct Measure {
    double Seconds = 0;
    std::size_t Bytes = 0; // the heap the filled grid holds
};

// The peer: a QTableWidget as it comes, filled with one item per cell, the trailing row included.
// It takes the size and column widths of the editor's grid, so both paint the same cells.
Measure TimePlainFill(const QTableView& grid, const std::string& path, int items) {
    QTableWidget table;
    table.setColumnCount(6);
    for (int column = 0; column < 6; ++column)
        table.setColumnWidth(column, grid.columnWidth(column));
    table.verticalHeader()->hide();
    table.resize(grid.size());
    table.show();
    QCoreApplication::processEvents();
    const std::size_t before = HeapInUse();
    PaintWatch watch(&table, items + 1);
    const auto start = Clock::now();
    {
        const std::vector<swh::ListItem> list = swh::LoadListFile(path).Items;
        const int rows = static_cast<int>(list.size());
        table.setRowCount(rows + 1);
        for (int row = 0; row < rows; ++row) {
            const swh::ListItem& item = list[static_cast<std::size_t>(row)];
            int column = 0;
            for (const std::string* field :
                 {&item.Name, &item.FolderPath, &item.TimeKind, &item.DeleteTime, &item.Exclusions})
                table.setItem(row, column++, new QTableWidgetItem(swh::QStringFromCp932(*field)));
            table.setItem(row, column, new QTableWidgetItem(QStringLiteral("[X]")));
        }
    } // the records read are let go, as the grid's load lets them go
    WaitForPaint(watch);
    const double seconds = Seconds(start);
    return {seconds, HeapInUse() - before};
}

// The list editor's open: the grid's load and the snapshot of the list as stored.
Measure TimeGridOpen(ListEditorWindow& editor, const std::string& path, int items) {
    editor.NewList();
    QCoreApplication::processEvents();
    const std::size_t before = HeapInUse();
    PaintWatch watch(editor.StringGridItemList, items + 1);
    const auto start = Clock::now();
    editor.LoadListToGrid(path);
    editor.ListChanges->MarkSaved();
    WaitForPaint(watch);
    const double seconds = Seconds(start);
    return {seconds, HeapInUse() - before};
}

} // namespace

int main(int argc, char** argv) {
    const int items = std::max(1, Arg(argc, argv, "--items", 100000));
    const int rounds = std::max(1, Arg(argc, argv, "--rounds", 11));

    // The rounds compare work with work: memory let go in one round stays with the process for
    // the next. Left to itself, glibc's malloc gives a grid's memory back to the kernel in some
    // runs and not in others, and the next fill then spends two thirds of its time in page faults.
    // The first round, on memory fresh from the kernel, is printed on its own.
    ::mallopt(M_MMAP_THRESHOLD, 32 << 20);
    ::mallopt(M_TRIM_THRESHOLD, 1 << 30);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    const std::optional<std::string> folder = MakeBenchFolder();
    if (!folder)
        return 1;
    const std::string list = *folder + "/items.lst";
    WriteList(list, items);

    auto cleaner = std::make_unique<TrayCleaner>();
    TheTrayCleaner = cleaner.get();
    auto editor = std::make_unique<ListEditorWindow>();
    TheListEditor = editor.get();
    editor->show();
    QCoreApplication::processEvents();

    const Measure firstGrid = TimeGridOpen(*editor, list, items);
    const Measure firstPlain = TimePlainFill(*editor->StringGridItemList, list, items);

    std::vector<double> grids, plains, ratios, gridBytes, plainBytes;
    for (int round = 0; round < rounds; ++round) {
        Measure grid, plain;
        for (int step = 0; step < 2; ++step) {
            if ((round + step) % 2 == 0)
                grid = TimeGridOpen(*editor, list, items);
            else
                plain = TimePlainFill(*editor->StringGridItemList, list, items);
        }
        grids.push_back(grid.Seconds);
        plains.push_back(plain.Seconds);
        ratios.push_back(grid.Seconds / plain.Seconds);
        gridBytes.push_back(static_cast<double>(grid.Bytes));
        plainBytes.push_back(static_cast<double>(plain.Bytes));
    }
    const double gridHeap = Median(gridBytes);
    const double plainHeap = Median(plainBytes);
    std::printf("%d items, %d rounds, medians, the ratio the median of per-round ones\n", items,
                rounds);
    std::printf(
        "grid open %.1f ms  plain QTableWidget fill %.1f ms  ratio %.2f (aim: within 1.0)\n",
        1e3 * Median(grids), 1e3 * Median(plains), Median(ratios));
    std::printf("first round, on memory fresh from the kernel: grid open %.1f ms  plain "
                "QTableWidget fill %.1f ms\n",
                1e3 * firstGrid.Seconds, 1e3 * firstPlain.Seconds);
    std::printf("heap held: grid %.1f MiB (%.0f bytes an item)  QTableWidget %.1f MiB (%.0f bytes "
                "an item)  ratio %.2f (aim: under 0.25)\n",
                gridHeap / (1 << 20), gridHeap / items, plainHeap / (1 << 20), plainHeap / items,
                gridHeap / plainHeap);
    editor.reset();
    TheListEditor = nullptr;
    cleaner.reset();
    TheTrayCleaner = nullptr;
    fs::remove_all(*folder);
    return 0;
}
