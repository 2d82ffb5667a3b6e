// SPDX-License-Identifier: MIT
#pragma once
// The delete and error logs read back for the user: which files hold an item's logs (or every
// item's), and their lines decoded from CP932, newest first, each with the item and folder of the
// header block above it. Of a log grown larger than the reading's bound only the newest part is
// read, so no log costs more memory or time than that. It only reads; the logs are the cleaning's
// and are never written here. No Qt.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace swh {

// Purge: what was deleted for good from the trash after its days there (PurgeLog/).
enum class LogKind { Delete, Error, Purge };

// How much of each log is read: its newest 16 MiB, some hundred thousand lines.
constexpr std::size_t LogReadLimit = std::size_t{16} << 20;

struct LogFile {
    LogKind Kind;
    std::string HostPath;
};

// The log files in ClearLog/ and ErrorLog/ below `dataFolder` (host, ending in "/"), in the order
// they were written: an item's own file and its files split by the minute
// ("item#yyyymmdd_hhmm.log") when `itemName` (CP932) is given, every ".log" file when not, and
// then the purge log of PurgeLog/, which belongs to no item. An item whose name cannot name a file
// has none.
std::vector<LogFile> FindLogFiles(const std::string& dataFolder,
                                  const std::optional<std::string>& itemName);

// The item and folder a header block names ("ItemName : ...", "Path : ..."), UTF-8.
struct LogHeader {
    std::string ItemName;
    std::string Folder;
};

// A line of a log, its texts held by the LogEntries it belongs to.
struct LogEntry {
    LogKind Kind;
    std::string_view Stamp; // "yyyy/mm/dd hh:mm", that of the line before when the line has none
    std::string_view Text;  // the rest of the line, UTF-8: "[File] name", "[DIR] name", ...
    std::uint32_t Header;   // into LogEntries::Headers
};

// Moved, never copied: the entries point into the decoded texts it holds.
struct LogEntries {
    std::vector<LogHeader> Headers; // the first one is empty: for lines above any header
    std::vector<LogEntry> Entries;
    // Each log's whole text decoded, which the entries' texts are parts of: one allocation a
    // file rather than one a line.
    std::vector<std::unique_ptr<const std::string>> Texts;
    // The files that could not be read, each with its reason (CP932, as the system's texts).
    std::vector<std::string> Failures;
    // The files read in their newest part only, their older lines left out (CP932).
    std::vector<std::string> Shortened;

    // Adds the lines of one log's text (CP932, CR LF or LF), in file order.
    void AddLog(LogKind kind, std::string_view cp932);
    // Puts the newest entries first: by stamp, and within a minute the lines written last first.
    void NewestFirst();
};

// Reads `files` in their order, of each at most its last `maxBytesPerLog` bytes from the start of
// a line, and puts the newest entries first. Lines kept from a log read in part still name the
// item and folder of their header block, when it stands within a mebibyte before the part read.
LogEntries ReadLogs(const std::vector<LogFile>& files, std::size_t maxBytesPerLog = LogReadLimit);

} // namespace swh
