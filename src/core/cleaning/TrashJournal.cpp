// SPDX-License-Identifier: MIT
#include "core/cleaning/TrashJournal.h"

#include "system/AtomicFile.h"
#include "system/ReadAll.h"
#include "system/RegularFile.h"
#include "system/WriteAll.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <fcntl.h>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace swh {
namespace {

// Each field is written with the tab that comes before it, so a line is its kind letter followed
// by tab-led fields. The escaping keeps a field's own tab or line end from splitting the field or
// the line: a field holding a, tab, b is written as a, backslash, t, b.
void AppendField(std::string& line, std::string_view field) {
    line += '\t';
    for (const char c : field) {
        switch (c) {
        case '\t':
            line += "\\t";
            break;
        case '\n':
            line += "\\n";
            break;
        case '\r':
            line += "\\r";
            break;
        case '\\':
            line += "\\\\";
            break;
        default:
            line += c;
        }
    }
}

// The reverse of AppendField. The line starts with one empty field, which takes the kind letter;
// each raw tab opens a new field. A backslash takes the next character, turning t, n and r back
// into tab, line feed and carriage return and keeping any other (a doubled backslash gives one). A
// backslash that ends the line stays as it is.
std::vector<std::string> SplitFields(std::string_view line) {
    std::vector<std::string> fields(1);
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\t') {
            fields.emplace_back();
        } else if (c == '\\' && i + 1 < line.size()) {
            const char next = line[++i];
            fields.back() += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// Succeeds only when the whole field is one number that fits `Number`. An empty field, a minus
// sign for an unsigned type, trailing text or an overflow all fail, so a damaged line is passed
// over instead of half-read.
template <class Number> bool ReadNumber(const std::string& text, Number& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// A NUL cannot occur in a host path or name, so ("a", "bc") and ("ab", "c") give different keys.
std::string Key(const std::string& trashFolder, const std::string& trashName) {
    return trashFolder + '\0' + trashName;
}

TrashRecordState ParseRecord(const std::string& text);

} // namespace

// No separator is added: `dataFolder` must already end in "/".
std::string TrashJournal::PathIn(const std::string& dataFolder) {
    return dataFolder + "MovedToTrash.txt";
}

TrashJournal::~TrashJournal() {
    if (fd_ >= 0)
        ::close(fd_);
}

TrashJournal::TrashJournal(TrashJournal&& other) noexcept
    : path_(std::move(other.path_)), fd_(std::exchange(other.fd_, -1)) {}

Result TrashJournal::OpenForAppending() {
    // A rewrite may replace the file between the open and the lock: the lock is then on a file
    // no longer there, and the name is opened again.
    for (int tries = 0; tries < 8; ++tries) {
        // A link at the record's name is not followed, and the record is for the user alone.
        const int fd =
            OpenRegularFile(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW, 0600);
        if (fd < 0)
            return Result::FromErrno(Step::Open);
        struct stat opened {
        }, named{};
        // The shared lock lets writers append side by side but keeps out the exclusive lock of a
        // rewrite. While a rewrite holds its lock, this call waits.
        if (::flock(fd, LOCK_SH) != 0 || ::fstat(fd, &opened) != 0) {
            const Result failed = Result::FromErrno(Step::Lock);
            ::close(fd);
            return failed;
        }
        // The name must still lead to the same device and inode as the locked descriptor.
        // Otherwise the lock is on a file that a rewrite has replaced, and lines written there
        // would be lost. A name that is gone meanwhile also leads to another try.
        if (::stat(path_.c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
            named.st_ino == opened.st_ino) {
            fd_ = fd;
            return {};
        }
        ::close(fd);
    }
    // Eight opens in a row each lost to a rewrite: reported as a lock failure with EAGAIN, and
    // nothing is written.
    return Result::Failed(Step::Lock, EAGAIN);
}

// The newline is added here, so a line cut short by a crash has none and ParseRecord drops it. The
// file is opened on the first line and then stays open, with its lock, until CompactWhenWasteful
// or the destructor.
Result TrashJournal::AppendLine(std::string line) {
    line += '\n';
    if (fd_ < 0)
        if (const Result opened = OpenForAppending(); !opened)
            return opened;
    return WriteAll(fd_, line);
}

namespace {

// Thirteen fields, in the order ParseRecord reads them back (f[0] to f[12]). MovedAt goes through
// long long so that any width of time_t prints as a decimal.
std::string MovedLine(const MovedEntry& entry) {
    std::string line = "M";
    AppendField(line, entry.Run);
    AppendField(line, std::to_string(static_cast<long long>(entry.MovedAt)));
    AppendField(line, entry.Item);
    AppendField(line, entry.TrashFolder);
    AppendField(line, entry.TrashName);
    AppendField(line, entry.OriginalPath);
    AppendField(line, entry.RecordPath);
    AppendField(line, entry.DeletionDate);
    AppendField(line, std::to_string(entry.Bytes));
    AppendField(line, entry.IsFolder ? "d" : "f");
    AppendField(line, std::to_string(entry.Device));
    AppendField(line, std::to_string(entry.Inode));
    return line;
}

std::string RunLine(const std::string& run, std::time_t at, const std::string& item,
                    bool intoTrash) {
    std::string line = "R";
    AppendField(line, run);
    AppendField(line, std::to_string(static_cast<long long>(at)));
    AppendField(line, item);
    AppendField(line, intoTrash ? "1" : "0");
    return line;
}

} // namespace

Result TrashJournal::Moved(const MovedEntry& entry) {
    return AppendLine(MovedLine(entry));
}

// ParseRecord drops the latest M line with the same trash and name. An F line for a pair it does
// not know has no effect.
Result TrashJournal::Forget(const std::string& trashFolder, const std::string& trashName) {
    std::string line = "F";
    AppendField(line, trashFolder);
    AppendField(line, trashName);
    return AppendLine(std::move(line));
}

Result TrashJournal::ItemRan(const std::string& run, std::time_t at, const std::string& item,
                             bool intoTrash) {
    return AppendLine(RunLine(run, at, item, intoTrash));
}

Result TrashJournal::CompactWhenWasteful() {
    // This object's own writing is over: its lock would keep the rewrite off.
    if (fd_ >= 0)
        ::close(std::exchange(fd_, -1));
    // There is no O_CREAT here: a missing file has nothing to compact and counts as success.
    const int fd = OpenRegularFile(path_.c_str(), O_RDONLY | O_NOFOLLOW);
    if (fd < 0)
        return errno == ENOENT ? Result() : Result::FromErrno(Step::Open);
    struct stat opened {
    }, named{};
    std::string text;
    Result result;
    // Busy (a run writes it now): left for the next time.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 &&
        ::stat(path_.c_str(), &named) == 0 && named.st_ino == opened.st_ino &&
        named.st_dev == opened.st_dev) {
        // Under the lock no other rewrite runs: a temporary file of one is a killed one's.
        RemoveLeftoverTemporaryFiles(path_);
        if (const int readError = ReadAll(fd, text); readError != 0) {
            result = Result::Failed(Step::Read, readError);
        } else {
            const TrashRecordState state = ParseRecord(text);
            // What an undo needs of the runs: each run that still has entries, and the newest of
            // each item, which says whether its last run deleted for good.
            std::set<std::string> standingRuns, newestRuns;
            for (const MovedEntry& entry : state.Entries)
                standingRuns.insert(entry.Run);
            // A later run of an item overwrites an earlier one, so `newest` holds each item's last
            // R line.
            std::map<std::string, std::string> newest;
            for (const TrashRecordState::ItemRun& run : state.Runs)
                newest[run.Item] = run.Run;
            for (const auto& [item, run] : newest)
                newestRuns.insert(run);
            std::string kept;
            std::size_t lines = 0;
            for (const TrashRecordState::ItemRun& run : state.Runs)
                if (standingRuns.count(run.Run) != 0 || newestRuns.count(run.Run) != 0) {
                    // The time is written as 0: ParseRecord reads only a run line's run, item and
                    // flag.
                    kept += RunLine(run.Run, 0, run.Item, run.IntoTrash) + "\n";
                    ++lines;
                }
            for (const MovedEntry& entry : state.Entries) {
                kept += MovedLine(entry) + "\n";
                ++lines;
            }
            // `state.Lines` counts every complete line read, readable or not. With 10 read, 4 kept
            // gives 8 < 10 and the file is rewritten; 5 kept gives 10, which is not less, and the
            // file is left.
            if (lines * 2 < state.Lines)
                result = WriteFileAtomically(path_, kept, LinkAtPath::Replace);
        }
    }
    ::close(fd);
    // When the lock could not be taken, or the file was replaced, `result` is still Ok.
    return result;
}

// Reads without a lock: a line still being appended has no newline yet, and ParseRecord drops it.
TrashRecordState TrashJournal::Load() const {
    TrashRecordState state;
    const int fd = OpenRegularFile(path_.c_str(), O_RDONLY);
    if (fd < 0) {
        if (errno != ENOENT)
            state.Read = Result::FromErrno(Step::Open);
        return state;
    }
    std::string text;
    const int readError = ReadAll(fd, text);
    ::close(fd);
    if (readError != 0) {
        state.Read = Result::Failed(Step::Read, readError);
        return state;
    }
    return ParseRecord(text);
}

namespace {

// `entries` keeps the order of the moves, and `byKey` points each pair at its live slot. An M line
// for a pair already known empties the older slot, so a reused name keeps only its later entry, at
// the later position.
TrashRecordState ParseRecord(const std::string& text) {
    TrashRecordState state;
    // In order: an entry forgotten and its name used again by a later move is that later entry.
    std::map<std::string, std::size_t> byKey;
    std::vector<std::optional<MovedEntry>> entries;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        // A last line without its end was cut short by a crash: it tells nothing.
        if (end == std::string::npos)
            break;
        const std::vector<std::string> f =
            SplitFields(std::string_view(text).substr(start, end - start));
        start = end + 1;
        ++state.Lines;
        // A line with the wrong number of fields, an unreadable number or an unknown kind is still
        // counted in Lines but adds nothing.
        if (f[0] == "M" && f.size() == 13) {
            MovedEntry entry;
            long long movedAt = 0;
            if (!ReadNumber(f[2], movedAt) || !ReadNumber(f[9], entry.Bytes) ||
                !ReadNumber(f[11], entry.Device) || !ReadNumber(f[12], entry.Inode) ||
                (f[10] != "f" && f[10] != "d"))
                continue;
            entry.Run = f[1];
            entry.MovedAt = static_cast<std::time_t>(movedAt);
            entry.Item = f[3];
            entry.TrashFolder = f[4];
            entry.TrashName = f[5];
            entry.OriginalPath = f[6];
            entry.RecordPath = f[7];
            entry.DeletionDate = f[8];
            entry.IsFolder = f[10] == "d";
            const std::string key = Key(entry.TrashFolder, entry.TrashName);
            if (const auto known = byKey.find(key); known != byKey.end())
                entries[known->second].reset();
            byKey[key] = entries.size();
            entries.emplace_back(std::move(entry));
        } else if (f[0] == "F" && f.size() == 3) {
            if (const auto known = byKey.find(Key(f[1], f[2])); known != byKey.end()) {
                entries[known->second].reset();
                byKey.erase(known);
            }
        } else if (f[0] == "R" && f.size() == 5 && (f[4] == "0" || f[4] == "1")) {
            // The R line's time field, f[2], is not kept.
            state.Runs.push_back({f[1], f[3], f[4] == "1"});
        }
    }
    // The slots left are the entries still ours, in the order of their last M line.
    for (std::optional<MovedEntry>& entry : entries)
        if (entry)
            state.Entries.push_back(std::move(*entry));
    return state;
}

} // namespace

// Seconds, process id and a per-process count starting at 1. For example, with now 100 and pid 42,
// the third call in the process gives "100-42-3".
std::string NewRunName(std::time_t now) {
    static std::atomic<unsigned> count{0};
    return std::to_string(static_cast<long long>(now)) + "-" + std::to_string(::getpid()) + "-" +
           std::to_string(count.fetch_add(1) + 1);
}

} // namespace swh
