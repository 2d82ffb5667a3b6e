// SPDX-License-Identifier: MIT
#include "core/cleaning/LogEntries.h"

#include "system/FileOps.h"

#include "system/Cp932.h"
#include "system/ErrorText.h"
#include "system/FolderListing.h"
#include "system/HostPath.h"
#include "system/ReadRange.h"
#include "system/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace swh {
namespace {

constexpr std::string_view Rule = "====================================";
constexpr std::string_view ItemNameField = "ItemName : ";
constexpr std::string_view PathField = "Path : ";

bool IsDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "yyyymmdd_hhmm.log", the tail of a log split by the minute.
bool IsMinuteTail(std::string_view tail) {
    return tail.size() == 17 && IsDigits(tail.substr(0, 8)) && tail[8] == '_' &&
           IsDigits(tail.substr(9, 4)) && tail.substr(13) == ".log";
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// "yyyy/mm/dd hh:mm\t" at the start of a line.
bool StartsWithStamp(std::string_view line) {
    return line.size() >= 17 && IsDigits(line.substr(0, 4)) && line[4] == '/' &&
           IsDigits(line.substr(5, 2)) && line[7] == '/' && IsDigits(line.substr(8, 2)) &&
           line[10] == ' ' && IsDigits(line.substr(11, 2)) && line[13] == ':' &&
           IsDigits(line.substr(14, 2)) && line[16] == '\t';
}

// How far before the part read of a long log its lines' header block is looked for.
constexpr std::size_t HeaderLookBack = std::size_t{1} << 20;

// The header block's lines ("ItemName : ...", and "Path : ..." after it) last in `before`, which
// ends where a line ends; `atFileStart` says whether it begins the file, where a line begins.
std::string LastHeaderLines(std::string_view before, bool atFileStart) {
    std::size_t at = before.size();
    while (at > 0) {
        const std::size_t found = before.rfind(ItemNameField, at - 1);
        if (found == std::string_view::npos)
            return {};
        if ((found == 0 && atFileStart) || (found > 0 && before[found - 1] == '\n')) {
            const std::size_t nameEnd = before.find('\n', found);
            std::size_t end = nameEnd == std::string_view::npos ? before.size() : nameEnd + 1;
            if (before.substr(end, PathField.size()) == PathField) {
                const std::size_t pathEnd = before.find('\n', end);
                end = pathEnd == std::string_view::npos ? before.size() : pathEnd + 1;
            }
            return std::string(before.substr(found, end - found));
        }
        if (found == 0)
            return {};
        at = found;
    }
    return {};
}

struct LogRead {
    int Error = 0;
    bool Shortened = false;
};

// The log's newest `maxBytes` from the start of a line into `text`, the header block of its first
// lines put before them when the read began after it.
LogRead ReadNewest(const std::string& hostPath, std::size_t maxBytes, std::string& text) {
    // Never waits on what the name holds: a FIFO or a device is refused, not opened for good.
    const int fd = OpenRegularFile(hostPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return {errno, false};
    std::uint64_t start = 0;
    LogRead read{ReadTail(fd, maxBytes, text, start), start > 0};
    if (read.Error == 0 && read.Shortened) {
        std::string before;
        const std::size_t lookBack =
            static_cast<std::size_t>(std::min<std::uint64_t>(start, HeaderLookBack));
        read.Error = ReadRange(fd, start - lookBack, lookBack, before);
        // The first line is whole only where the byte before it ends a line; else it starts
        // after the first LF, which is never the second byte of a CP932 character.
        std::size_t firstLine = 0;
        if (before.empty() || before.back() != '\n') {
            const std::size_t lf = text.find('\n');
            firstLine = lf == std::string::npos ? text.size() : lf + 1;
        }
        before.append(text, 0, firstLine);
        text.replace(0, firstLine, LastHeaderLines(before, start == lookBack));
    }
    ::close(fd);
    return read;
}

} // namespace

std::vector<LogFile> FindLogFiles(const std::string& dataFolder,
                                  const std::optional<std::string>& itemName) {
    std::optional<std::string> stem;
    if (itemName) {
        // As the cleaning names the files: an item name with "/" or NUL has no log.
        if (itemName->find('/') != std::string::npos || itemName->find('\0') != std::string::npos)
            return {};
        stem = HostPathFromCp932(*itemName);
    }
    std::vector<LogFile> files;
    for (const auto& [kind, folderName] :
         {std::pair{LogKind::Delete, "ClearLog"}, std::pair{LogKind::Error, "ErrorLog"}}) {
        const std::string folder = dataFolder + folderName;
        std::vector<std::string> names;
        for (const FolderListingEntry& entry : ListFolderEntries(folder)) {
            const std::string_view name = entry.HostName;
            if (entry.IsFolder || !EndsWith(name, ".log"))
                continue;
            if (stem && name != *stem + ".log" &&
                !(name.size() > stem->size() && name.compare(0, stem->size(), *stem) == 0 &&
                  name[stem->size()] == '#' && IsMinuteTail(name.substr(stem->size() + 1))))
                continue;
            names.push_back(entry.HostName);
        }
        // By name, which puts an item's split files in the order of their minutes; the entries
        // are put in order by their stamps afterwards.
        std::sort(names.begin(), names.end());
        for (const std::string& name : names)
            files.push_back(LogFile{kind, folder + "/" + name});
    }
    if (!itemName)
        if (const std::string purge = dataFolder + "PurgeLog/Purge.log"; FileExists(purge))
            files.push_back(LogFile{LogKind::Purge, purge});
    return files;
}

void LogEntries::AddLog(LogKind kind, std::string_view cp932) {
    if (Headers.empty())
        Headers.emplace_back();
    // One conversion for the whole file: the lines are split afterwards, in UTF-8, where a CR or
    // LF byte is always a line's end (in CP932 neither is ever a character's second byte either).
    Texts.push_back(std::make_unique<const std::string>(Utf8FromCp932(cp932)));
    const std::string& text = *Texts.back();
    std::uint32_t header = 0;
    std::string_view stamp;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string_view line(text.data() + at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line == Rule)
            continue;
        if (line.substr(0, ItemNameField.size()) == ItemNameField) {
            Headers.push_back(LogHeader{std::string(line.substr(ItemNameField.size())), {}});
            header = static_cast<std::uint32_t>(Headers.size() - 1);
            continue;
        }
        if (header != 0 && Headers[header].Folder.empty() &&
            line.substr(0, PathField.size()) == PathField) {
            Headers[header].Folder = std::string(line.substr(PathField.size()));
            continue;
        }
        if (StartsWithStamp(line)) {
            stamp = line.substr(0, 16);
            line.remove_prefix(17);
        }
        Entries.push_back(LogEntry{kind, stamp, line, header});
    }
}

void LogEntries::NewestFirst() {
    // Read order reversed puts the lines written last first; the stable sort then keeps that
    // order within a minute, where the delete and error logs' lines cannot be told apart.
    std::reverse(Entries.begin(), Entries.end());
    const auto newer = [](const LogEntry& a, const LogEntry& b) { return a.Stamp > b.Stamp; };
    if (!std::is_sorted(Entries.begin(), Entries.end(), newer))
        std::stable_sort(Entries.begin(), Entries.end(), newer);
}

LogEntries ReadLogs(const std::vector<LogFile>& files, std::size_t maxBytesPerLog) {
    LogEntries logs;
    std::string text;
    for (const LogFile& file : files) {
        const LogRead read = ReadNewest(file.HostPath, maxBytesPerLog, text);
        if (read.Error != 0) {
            logs.Failures.push_back(Cp932FromHostName(file.HostPath) + " (" +
                                    ReadErrorReasonText(read.Error) + ")");
            continue;
        }
        if (read.Shortened)
            logs.Shortened.push_back(Cp932FromHostName(file.HostPath));
        logs.AddLog(file.Kind, text);
    }
    logs.NewestFirst();
    return logs;
}

} // namespace swh
