// SPDX-License-Identifier: MIT
#include "core/schedule/LastRunsFile.h"

#include "system/HexDigit.h"
#include "system/ReadAll.h"

#include <array>
#include <charconv>
#include <optional>
#include <vector>

namespace swh {
namespace {

// Fields never hold a raw tab, since AppendEscaped escapes it, so splitting a line on tabs gives
// back exactly the fields written.
constexpr char Separator = '\t';
// Five escaped texts (list, name, folder, kind, schedule), then first seen and last run; last run
// may be empty, but its field is still there.
constexpr std::size_t FieldCount = 7;
// Starts with "#", so the reader skips it like any line whose first character is "#".
constexpr std::string_view Header =
    "# Sorrelwickhaven: when each interval item of a list was first loaded and last ran "
    "(list, name, folder, kind, schedule, first seen, last run; seconds since 1970)\n";

// "%" is escaped so every "%" in the file starts an escape. Newline and CR would split a line. "#"
// would turn a line whose list path begins with it into a skipped comment.
bool NeedsEscape(char c) {
    return c == '%' || c == Separator || c == '\n' || c == '\r' || c == '#';
}

// Each such byte becomes "%" and two upper-case hex digits: a tab (0x09) gives "%09", and "%"
// gives "%25".
void AppendEscaped(std::string& out, const std::string& field) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    for (const char c : field) {
        if (!NeedsEscape(c)) {
            out += c;
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        out += '%';
        out += Hex[byte >> 4];
        out += Hex[byte & 0x0F];
    }
}

// Undoes AppendEscaped; a "%" without two hex digits after it makes the whole line unreadable. For
// "%4" (size 2), i + 2 = 2 is not below 2, so nothing comes back.
std::optional<std::string> Unescaped(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '%') {
            out += field[i];
            continue;
        }
        if (i + 2 >= field.size())
            return std::nullopt;
        const int high = HexDigitValue(static_cast<unsigned char>(field[i + 1]));
        const int low = HexDigitValue(static_cast<unsigned char>(field[i + 2]));
        if (high < 0 || low < 0)
            return std::nullopt;
        // "%25" gives 2 * 16 + 5 = 37, the code of "%".
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

// The whole text must be a decimal number; a leading "-" is accepted, but blanks or a "+" make the
// field unreadable.
std::optional<Moment> MomentOfText(std::string_view text) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return static_cast<Moment>(value);
}

// Gives one more field than the line has tabs, so a line ending in a tab gets an empty last field.
std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t tab = line.find(Separator);
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos)
            return fields;
        line.remove_prefix(tab + 1);
    }
}

// One record line into `record`; false when the line is not one.
bool ParseLine(std::string_view line, RunRecord& record) {
    const std::vector<std::string_view> fields = SplitFields(line);
    if (fields.size() != FieldCount)
        return false;
    std::array<std::string, 5> texts;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        std::optional<std::string> text = Unescaped(fields[i]);
        if (!text)
            return false;
        texts[i] = std::move(*text);
    }
    const std::optional<Moment> firstSeen = MomentOfText(fields[5]);
    if (!firstSeen)
        return false;
    RunTimes times{*firstSeen, std::nullopt};
    // An empty last field means the item has not yet run on schedule.
    if (!fields[6].empty()) {
        times.LastRun = MomentOfText(fields[6]);
        if (!times.LastRun)
            return false;
    }
    ItemKey key{std::move(texts[1]), std::move(texts[2]), std::move(texts[3]), std::move(texts[4])};
    // When two lines share a list and key, the later one wins.
    record[std::move(texts[0])].insert_or_assign(std::move(key), times);
    return true;
}

} // namespace

std::string FormatLastRuns(const RunRecord& record) {
    std::string out(Header);
    for (const auto& [list, items] : record) {
        for (const auto& [key, times] : items) {
            // Every text is followed by a tab, so first seen is field six and last run field
            // seven.
            for (const std::string* field :
                 {&list, &key.Name, &key.FolderPath, &key.TimeKind, &key.DeleteTime}) {
                AppendEscaped(out, *field);
                out += Separator;
            }
            out += std::to_string(times.FirstSeen);
            out += Separator;
            if (times.LastRun)
                out += std::to_string(*times.LastRun);
            out += '\n';
        }
    }
    return out;
}

LastRunsContents ParseLastRuns(std::string_view bytes) {
    LastRunsContents contents;
    // A last line without "\n" is read as well.
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        // A copy that went through an editor with CR LF line ends reads the same.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        if (!ParseLine(line, contents.Record))
            ++contents.BrokenLines;
    }
    return contents;
}

// Clears contents first, so a failed read leaves an empty record. A file missing at open counts as
// an empty record, not a failure.
Result ReadLastRunsFile(const std::string& hostPath, LastRunsContents& contents) {
    contents = {};
    std::string bytes;
    const Result read = ReadWholeFile(hostPath, bytes);
    if (!read)
        return read.FailedStep() == Step::Open && read.Error() == ENOENT ? Result() : read;
    contents = ParseLastRuns(bytes);
    return Result();
}

SaveResult WriteLastRunsFile(const std::string& hostPath, const RunRecord& record) {
    return WriteFileAtomically(hostPath, FormatLastRuns(record));
}

} // namespace swh
