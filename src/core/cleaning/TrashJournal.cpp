// SPDX-License-Identifier: MIT
#include "core/cleaning/TrashJournal.h"

#include "system/ReadAll.h"
#include "system/RegularFile.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <fcntl.h>
#include <map>
#include <optional>
#include <string_view>
#include <unistd.h>
#include <utility>

namespace swh {
namespace {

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

template <class Number> bool ReadNumber(const std::string& text, Number& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

std::string Key(const std::string& trashFolder, const std::string& trashName) {
    return trashFolder + '\0' + trashName;
}

} // namespace

std::string TrashJournal::PathIn(const std::string& dataFolder) {
    return dataFolder + "MovedToTrash.txt";
}

Result TrashJournal::AppendLine(std::string line) {
    line += '\n';
    if (!file_.IsOpen())
        if (const Result opened = file_.Open(path_); !opened)
            return opened;
    return file_.Append(line);
}

Result TrashJournal::Moved(const MovedEntry& entry) {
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
    return AppendLine(std::move(line));
}

Result TrashJournal::Forget(const std::string& trashFolder, const std::string& trashName) {
    std::string line = "F";
    AppendField(line, trashFolder);
    AppendField(line, trashName);
    return AppendLine(std::move(line));
}

Result TrashJournal::ItemRan(const std::string& run, std::time_t at, const std::string& item,
                             bool intoTrash) {
    std::string line = "R";
    AppendField(line, run);
    AppendField(line, std::to_string(static_cast<long long>(at)));
    AppendField(line, item);
    AppendField(line, intoTrash ? "1" : "0");
    return AppendLine(std::move(line));
}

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
            state.Runs.push_back({f[1], f[3], f[4] == "1"});
        }
    }
    for (std::optional<MovedEntry>& entry : entries)
        if (entry)
            state.Entries.push_back(std::move(*entry));
    return state;
}

std::string NewRunName(std::time_t now) {
    static std::atomic<unsigned> count{0};
    return std::to_string(static_cast<long long>(now)) + "-" + std::to_string(::getpid()) + "-" +
           std::to_string(count.fetch_add(1) + 1);
}

} // namespace swh
