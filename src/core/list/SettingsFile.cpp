// SPDX-License-Identifier: MIT
#include "core/list/SettingsFile.h"

#include "core/list/StoredHeader.h"
#include "system/AtomicFile.h"
#include "system/Cp932.h"
#include "system/LineReader.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <optional>
#include <string_view>

namespace swh {
namespace {

using Flag = std::uint8_t ClassSettingData::*;

struct FlagKey {
    const char* Name;
    Flag Field;
};

// In the order the file holds them, DefaultList between the last two. Each field follows only
// the lines holding its own key, so the order of reading plays no part.
constexpr FlagKey FlagKeys[] = {
    {"ShowMainWindow", &ClassSettingData::ShowMainWindow},
    {"ShowBaloon", &ClassSettingData::ShowBaloon},
    {"RegistStartup", &ClassSettingData::RegistStartup},
    {"MakeDeleteLog", &ClassSettingData::MakeDeleteLog},
    {"SepDeleteLog", &ClassSettingData::SepDeleteLog},
    {"MakeErrorLog", &ClassSettingData::MakeErrorLog},
    {"SepErrorLog", &ClassSettingData::SepErrorLog},
    {"NotDeleteSubFolder", &ClassSettingData::NotDeleteSubFolder},
};
constexpr const char* DefaultListKey = "DefaultList";
// The options added after the original twelve lines count only at the start of a line: a
// DefaultList path that holds one of their names must not switch it on.
constexpr std::string_view MoveToTrashKey = "MoveToTrash=";
constexpr std::string_view KeepNewerMinutesKey = "KeepNewerMinutes=";
constexpr std::string_view TrashKeepDaysKey = "TrashKeepDays=";

void AppendLine(std::string& text, std::string_view line) {
    text += line;
    text += "\r\n";
}

void AppendFlag(std::string& text, const char* key, std::uint8_t value) {
    AppendLine(text, std::string(key) + "=" + std::to_string(value));
}

// The text after the first "=", or the whole line when it holds none.
std::string_view ValueOf(std::string_view line) {
    const std::size_t equals = FindMark(line, '=');
    return equals == std::string_view::npos ? line : line.substr(equals + 1);
}

// A flag is 0 only when the one character after the first "=" (or the line's first character
// when it has no "=") is "0".
std::uint8_t FlagValueOf(std::string_view line) {
    const std::size_t equals = FindMark(line, '=');
    const std::size_t at = equals == std::string_view::npos ? 0 : equals + 1;
    return at < line.size() && line[at] == '0' ? 0 : 1;
}

int ClampedMinutes(long long minutes) {
    return static_cast<int>(std::clamp<long long>(minutes, 0, MaxKeepNewerMinutes));
}

// A whole number up to `most`, blanks around it allowed; more counts as `most`. Anything else is
// not such a number, and the line counts as missing.
std::optional<int> NumberOf(std::string_view text, int most) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    if (text.empty())
        return std::nullopt;
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = std::min<long long>(value * 10 + (c - '0'), most);
    }
    return static_cast<int>(value);
}

} // namespace

std::string SettingsText(const ClassSettingData& d) {
    std::string text;
    AppendLine(text, StoredHeaderLine1);
    AppendLine(text, StoredHeaderLine2);
    AppendLine(text, "");
    // The file's order: the first seven flags, the list, then the last flag.
    for (const FlagKey& flag : FlagKeys) {
        if (flag.Field == &ClassSettingData::NotDeleteSubFolder)
            AppendLine(text, std::string(DefaultListKey) + "=" + d.DefaultList);
        AppendFlag(text, flag.Name, d.*flag.Field);
    }
    if (d.MoveToTrash != 0)
        AppendLine(text, std::string(MoveToTrashKey) + "1");
    if (const int minutes = ClampedMinutes(d.KeepNewerMinutes); minutes != 0)
        AppendLine(text, std::string(KeepNewerMinutesKey) + std::to_string(minutes));
    if (const int days = std::clamp(d.TrashKeepDays, 0, MaxTrashKeepDays); days != 0)
        AppendLine(text, std::string(TrashKeepDaysKey) + std::to_string(days));
    return text;
}

SaveResult WriteSettings(const std::string& hostPath, const ClassSettingData& data) {
    return WriteFileAtomically(hostPath, SettingsText(data));
}

void ReadSettings(LineReader& reader, ClassSettingData& data) {
    // The added options are written only when not at their defaults, so a file without their
    // line means the default, also for a record that is read again after the options changed.
    const ClassSettingData defaults;
    data.MoveToTrash = defaults.MoveToTrash;
    data.KeepNewerMinutes = defaults.KeepNewerMinutes;
    data.TrashKeepDays = defaults.TrashKeepDays;
    std::string line;
    while (reader.Next(line)) {
        const std::uint8_t flag = FlagValueOf(line);
        for (const FlagKey& key : FlagKeys)
            if (ContainsText(line, key.Name))
                data.*key.Field = flag;
        if (ContainsText(line, DefaultListKey))
            data.DefaultList = std::string(ValueOf(line));
        const std::string_view view(line);
        if (view.starts_with(MoveToTrashKey))
            data.MoveToTrash = flag;
        if (view.starts_with(KeepNewerMinutesKey))
            data.KeepNewerMinutes =
                NumberOf(view.substr(KeepNewerMinutesKey.size()), MaxKeepNewerMinutes)
                    .value_or(data.KeepNewerMinutes);
        if (view.starts_with(TrashKeepDaysKey))
            data.TrashKeepDays = NumberOf(view.substr(TrashKeepDaysKey.size()), MaxTrashKeepDays)
                                     .value_or(data.TrashKeepDays);
    }
}

Result ReadSettings(const std::string& hostPath, ClassSettingData& data) {
    LineReader reader = LineReader::FromFile(hostPath);
    if (reader.IsOpen())
        ReadSettings(reader, data);
    const Result read = reader.Failure();
    return read.Error() == ENOENT ? Result() : read;
}

} // namespace swh
