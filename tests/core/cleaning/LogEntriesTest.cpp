// SPDX-License-Identifier: MIT
#include "core/cleaning/LogEntries.h"
#include "support/Sjis.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace swh {
namespace {

namespace fs = std::filesystem;
using test::Sjis;

// A log as the cleaning writes it: a header block, then stamped lines, CR LF.
std::string Log(std::string_view item, std::string_view folder,
                std::initializer_list<std::string_view> lines) {
    // The same rule line opens and closes the header block, with the item and folder lines between
    // them.
    const std::string rule = "====================================\r\n";
    std::string text =
        rule + "ItemName : " + Sjis(item) + "\r\nPath : " + Sjis(folder) + "\r\n" + rule;
    for (std::string_view line : lines)
        text += Sjis(line) + "\r\n";
    return text;
}

// Flattens each entry to stamp|text|item|kind. The item comes from the header the entry indexes,
// and any kind other than Delete shows as "e".
std::vector<std::string> Texts(const LogEntries& logs) {
    std::vector<std::string> texts;
    for (const LogEntry& entry : logs.Entries)
        texts.push_back(std::string(entry.Stamp) + "|" + std::string(entry.Text) + "|" +
                        logs.Headers[entry.Header].ItemName + "|" +
                        (entry.Kind == LogKind::Delete ? "d" : "e"));
    return texts;
}

TEST(LogEntries, LinesAreDecodedWithTheirHeadersItemAndFolder) {
    LogEntries logs;
    // One AddLog call gets two header blocks plus a bare LF line. The bare line has no header of
    // its own, so it stays with the second block.
    logs.AddLog(
        LogKind::Delete,
        Log("写真", "/home/u/写真", {"2026/12/01 10:00\t[File] 画像.jpg"}) +
            Log("写真", "/home/u/写真2", {"2026/12/01 10:05\t[DIR] 古い", "a line with no stamp"}) +
            // Written by an older program, with LF alone; a bad byte shows replaced.
            "2026/12/01 10:06\t[File] x\x82.txt\n");
    // The stampless line takes the stamp of the line before it (10:05). The 0x82 byte before "."
    // is shown as U+FFFD, which is EF BF BD in UTF-8.
    ASSERT_EQ(logs.Entries.size(), 4u);
    EXPECT_EQ(Texts(logs),
              (std::vector<std::string>{"2026/12/01 10:00|[File] 画像.jpg|写真|d",
                                        "2026/12/01 10:05|[DIR] 古い|写真|d",
                                        "2026/12/01 10:05|a line with no stamp|写真|d",
                                        "2026/12/01 10:06|[File] x\xEF\xBF\xBD.txt|写真|d"}));
    // Both blocks name the item "写真", so only their folders show which header each entry points
    // to.
    EXPECT_EQ(logs.Headers[logs.Entries[0].Header].Folder, "/home/u/写真");
    EXPECT_EQ(logs.Headers[logs.Entries[1].Header].Folder, "/home/u/写真2");
}

TEST(LogEntries, NewestFirstAcrossFilesAndWithinAMinuteTheLastWrittenFirst) {
    LogEntries logs;
    logs.AddLog(LogKind::Delete, Log("a", "/t",
                                     {"2026/12/01 10:00\t[File] 1", "2026/12/01 10:02\t[File] 3",
                                      "2026/12/01 10:02\t[File] 4"}));
    logs.AddLog(LogKind::Error, Log("a", "/t", {"2026/12/01 10:01\t[File] 2"}));
    // Sorting runs across the Delete and Error logs together. The two 10:02 lines tie, and "4",
    // written after "3", comes first.
    logs.NewestFirst();
    EXPECT_EQ(Texts(logs), (std::vector<std::string>{
                               "2026/12/01 10:02|[File] 4|a|d", "2026/12/01 10:02|[File] 3|a|d",
                               "2026/12/01 10:01|[File] 2|a|e", "2026/12/01 10:00|[File] 1|a|d"}));
}

TEST(LogEntries, AnItemsFilesAreItsOwnAndItsMinutesNeverAnotherItems) {
    test::TempFolder folder;
    const std::string data = folder.Path() + "/";
    fs::create_directories(folder / "ClearLog");
    fs::create_directories(folder / "ErrorLog");
    // Only the first three names and ErrorLog/a.log belong to item "a". "ab.log" is another
    // item's, "a#note.log" has no stamp after "#", "a.txt" is not a .log, and "dir.log" is a
    // folder.
    for (const char* name :
         {"ClearLog/a.log", "ClearLog/a#20261201_1000.log", "ClearLog/a#20261130_2359.log",
          "ClearLog/ab.log", "ClearLog/a#note.log", "ClearLog/a.txt", "ErrorLog/a.log"})
        test::WriteWholeFile(folder / name, "");
    fs::create_directory(folder / "ClearLog/dir.log");

    std::vector<std::string> found;
    for (const LogFile& file : FindLogFiles(data, std::string("a")))
        found.push_back(fs::path(file.HostPath).filename().string() +
                        (file.Kind == LogKind::Delete ? " d" : " e"));
    // Delete logs come before Error logs, and within ClearLog the stamped files precede a.log.
    EXPECT_EQ(found, (std::vector<std::string>{"a#20261130_2359.log d", "a#20261201_1000.log d",
                                               "a.log d", "a.log e"}));
    // Five .log files in ClearLog plus ErrorLog/a.log make six.
    EXPECT_EQ(FindLogFiles(data, std::nullopt).size(), 6u); // every .log file but the folder
    // An item name holding a path step finds no files at all.
    EXPECT_TRUE(FindLogFiles(data, std::string("../a")).empty());
    // The purge log belongs to no item: it is among every item's logs, last.
    fs::create_directories(folder / "PurgeLog");
    test::WriteWholeFile(folder / "PurgeLog/Purge.log", "");
    EXPECT_EQ(FindLogFiles(data, std::nullopt).back().Kind, LogKind::Purge);
    // For one named item the purge log is not included, so the count stays at the four files found
    // above.
    EXPECT_EQ(FindLogFiles(data, std::string("a")).size(), 4u);
}

// Reads the logs below `data` on a thread of its own, bounded: a reading that waits on a FIFO
// fails the test, and is let go by opening the FIFO to write, instead of hanging it.
LogEntries ReadLogsWithin(const std::string& data, const std::string& fifo) {
    // The read runs on a thread of its own, so an open blocked on the FIFO cannot stall the test.
    // data is captured by reference, and that is sound only because reading.get() is awaited
    // before returning.
    auto reading = std::async(std::launch::async,
                              [&data] { return ReadLogs(FindLogFiles(data, std::nullopt)); });
    if (reading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        ADD_FAILURE() << "the reading waits on the FIFO";
        // A non-blocking open for writing succeeds only once a reader has the FIFO open. It then
        // releases that reader's blocked open, and the close gives it end of file. The loop
        // retries every 10 ms until the read finishes.
        while (reading.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
            const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
        }
    }
    return reading.get();
}

TEST(LogEntries, AFileThatCannotBeReadIsNamedWithWhyAndTheOthersAreRead) {
    test::TempFolder folder;
    fs::create_directories(folder / "ClearLog");
    test::WriteWholeFile(folder / "ClearLog/a.log", Log("a", "/t", {"2026/12/01 10:00\t[File] x"}));
    ::symlink("elsewhere.log", (folder / "ClearLog/b.log").c_str());   // never followed
    ASSERT_EQ(::mkfifo((folder / "ClearLog/c.log").c_str(), 0600), 0); // nobody writes to it
    const std::string before = test::ReadWholeFile(folder / "ClearLog/a.log");

    // The trailing slash matches how data is passed in the test above.
    const LogEntries logs = ReadLogsWithin(folder.Path() + "/", folder / "ClearLog/c.log");
    EXPECT_EQ(logs.Entries.size(), 1u);
    // Each unreadable file is named with its reason, in file order, while a.log is still read.
    EXPECT_EQ(
        logs.Failures,
        (std::vector<std::string>{
            folder / "ClearLog/b.log" + Sjis(" (シンボリックリンクのため読み込みません)"),
            folder / "ClearLog/c.log" + Sjis(" (通常のファイルではないため読み込みません)")}));
    // Reading leaves the log's bytes as they were.
    EXPECT_EQ(test::ReadWholeFile(folder / "ClearLog/a.log"), before);
}

// A log larger than the bound gives the entries of its newest whole lines, each still with the
// item and folder of its header block, whatever byte the bound falls on: in a line, in a header
// block, in a double-byte character.
TEST(LogEntries, OfALogLargerThanTheBoundTheNewestWholeLinesAreReadWithTheirHeaders) {
    test::TempFolder folder;
    fs::create_directories(folder / "ClearLog");
    // The last line follows the second header block, so its item is 文書.
    const std::string text =
        Log("写真", "/home/u/写真",
            {"2026/12/01 10:00\t[File] 画像一.jpg", "2026/12/01 10:01\t[File] 画像二.jpg"}) +
        Log("文書", "/home/u/文書",
            {"2026/12/01 10:02\t[File] 報告.txt", "2026/12/01 10:03\t[DIR] 古い"}) +
        "2026/12/01 10:04\t[File] 最後.txt\r\n";
    test::WriteWholeFile(folder / "ClearLog/a.log", text);
    const std::vector<LogFile> files = FindLogFiles(folder.Path() + "/", std::nullopt);
    const auto entries = [](const LogEntries& logs) {
        std::vector<std::string> shown;
        for (const LogEntry& entry : logs.Entries)
            shown.push_back(std::string(entry.Stamp) + "|" + std::string(entry.Text) + "|" +
                            logs.Headers[entry.Header].ItemName + "|" +
                            logs.Headers[entry.Header].Folder);
        return shown;
    };
    // Without a bound all five lines are read and nothing is reported shortened.
    const LogEntries whole = ReadLogs(files);
    ASSERT_EQ(whole.Entries.size(), 5u);
    EXPECT_TRUE(whole.Shortened.empty());

    // Where each entry's line starts, newest first as the entries are.
    std::vector<std::size_t> starts;
    // No header line contains "2026/". Inserting each start at the front leaves starts newest
    // first, the order of whole.Entries.
    for (std::size_t at = text.find("2026/"); at != std::string::npos;
         at = text.find("2026/", at + 1))
        starts.insert(starts.begin(), at);
    // Every bound from 1 byte up to one byte less than the whole file is tried, so the cut falls
    // on each byte once.
    for (std::size_t bound = 1; bound < text.size(); ++bound) {
        SCOPED_TRACE("bound " + std::to_string(bound));
        const LogEntries part = ReadLogs(files, bound);
        // A line is kept only if it starts within the last `bound` bytes. For example, a bound
        // equal to the last line's length including CR LF keeps exactly one entry.
        const auto kept = static_cast<std::ptrdiff_t>(
            std::count_if(starts.begin(), starts.end(),
                          [&](std::size_t at) { return at >= text.size() - bound; }));
        const std::vector<std::string> all = entries(whole);
        // The kept entries keep their headers' item and folder even when the header block lies
        // before the cut.
        EXPECT_EQ(entries(part), std::vector<std::string>(all.begin(), all.begin() + kept));
        // Any bound smaller than the file marks it shortened, even when no whole line fits.
        EXPECT_EQ(part.Shortened, std::vector<std::string>{folder / "ClearLog/a.log"});
        EXPECT_TRUE(part.Failures.empty());
    }
}

} // namespace
} // namespace swh
