// SPDX-License-Identifier: MIT
#include "core/list/RulesFile.h"

#include "core/list/SettingData.h"
#include "system/Cp932.h"
#include "system/ReadAll.h"

#include <cerrno>
#include <charconv>

namespace swh {
namespace {

// TakeRule compares keys exactly, case and all, and RulesFileText writes them with this same
// spelling, so renaming one changes both what is written and what is read back.
constexpr std::string_view KeepNewerKey = "KeepNewer";
constexpr std::string_view MoveToTrashKey = "MoveToTrash";
constexpr std::string_view EnabledKey = "Enabled";
constexpr std::string_view KeepUnderKey = "KeepUnder";

// Lines are split at '\n' only, so a file saved with CRLF endings leaves a '\r' on each raw line;
// stripping '\r' here as a blank lets such files parse.
std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A count in decimal digits and what follows it.
std::optional<std::uint64_t> LeadingCount(std::string_view& text) {
    // from_chars for an unsigned type takes no sign and fails on overflow, so "-5", "+5" and a
    // count past 2^64-1 all give nothing. On success `text` keeps only what follows the digits:
    // "30日" leaves "日".
    std::uint64_t count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (error != std::errc() || end == text.data())
        return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return count;
}

// Only ASCII letters are folded; other bytes, including those of UTF-8 characters, must match
// exactly. This lets "mb", "Mb" and "GB" all count.
bool EqualsAsciiNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// Only the exact texts "1" and "0" count; "01", "true" and "yes" are refused.
std::optional<bool> ParseFlag(std::string_view value) {
    if (value == "1")
        return true;
    if (value == "0")
        return false;
    return std::nullopt;
}

// Sets the rule of `key` from `value`; false when the key is unknown or its value unreadable.
bool TakeRule(ItemRules& rules, std::string_view key, std::string_view value) {
    // A bad value still overwrites the field with nothing. The caller works on a copy, so an
    // earlier good value for the same key survives.
    if (key == KeepNewerKey) {
        rules.KeepNewerMinutes = ParseAgeRule(value);
        return rules.KeepNewerMinutes.has_value();
    }
    if (key == MoveToTrashKey) {
        rules.MoveToTrash = ParseFlag(value);
        return rules.MoveToTrash.has_value();
    }
    if (key == EnabledKey) {
        rules.Enabled = ParseFlag(value);
        return rules.Enabled.has_value();
    }
    if (key == KeepUnderKey) {
        rules.KeepUnderBytes = ParseSizeRule(value);
        return rules.KeepUnderBytes.has_value();
    }
    return false;
}

} // namespace

std::string RulesFilePathFor(const std::string& listHostPath) {
    return listHostPath + ".rules";
}

std::string AgeRuleText(int minutes) {
    if (minutes <= 0)
        return "0";
    const AgeInUnit age = AgeOfMinutes(minutes);
    // Indexed by the AgeUnit value, so these names must stay in the order of that enum's values.
    const char* units[] = {"分", "時間", "日"};
    return std::to_string(age.Count) + units[static_cast<int>(age.Unit)];
}

std::optional<int> ParseAgeRule(std::string_view text) {
    text = Trimmed(text);
    const std::optional<std::uint64_t> count = LeadingCount(text);
    if (!count)
        return std::nullopt;
    std::uint64_t perUnit = 0;
    // The unit must follow the digits directly, since `text` is not trimmed again: "30日" is read,
    // "30 日" is refused. A bare number is accepted only as 0; "0日" also gives 0.
    if (text == "分")
        perUnit = MinutesPer(AgeUnit::Minutes);
    else if (text == "時間")
        perUnit = MinutesPer(AgeUnit::Hours);
    else if (text == "日")
        perUnit = MinutesPer(AgeUnit::Days);
    else if (text.empty() && *count == 0)
        return 0;
    else
        return std::nullopt;
    // Comparing against the quotient keeps count * perUnit from overflowing and holds the result
    // within MaxKeepNewerMinutes.
    if (*count > static_cast<std::uint64_t>(MaxKeepNewerMinutes) / perUnit)
        return std::nullopt;
    return static_cast<int>(*count * perUnit);
}

std::string SizeRuleText(std::uint64_t bytes) {
    // Whole gigabytes print as GB. Anything else prints as megabytes rounded up: 1.5 GB gives
    // "1536MB", and a single byte gives "1MB".
    if (bytes % BytesPerGigabyte == 0)
        return std::to_string(bytes / BytesPerGigabyte) + "GB";
    return std::to_string((bytes + BytesPerMegabyte - 1) / BytesPerMegabyte) + "MB";
}

std::optional<std::uint64_t> ParseSizeRule(std::string_view text) {
    text = Trimmed(text);
    const std::optional<std::uint64_t> count = LeadingCount(text);
    if (!count || *count == 0)
        return std::nullopt;
    // Unlike age rules, a blank between the count and the unit is allowed, as in "2 GB".
    text = Trimmed(text);
    std::uint64_t unit = 0;
    if (EqualsAsciiNoCase(text, "MB"))
        unit = BytesPerMegabyte;
    else if (EqualsAsciiNoCase(text, "GB"))
        unit = BytesPerGigabyte;
    else
        return std::nullopt;
    // With the cap at 999999 GB, "999999GB" is accepted and "1000000GB" is refused, with no
    // overflow on the way.
    if (*count > MaxKeepUnderBytes / unit)
        return std::nullopt;
    return *count * unit;
}

RulesFileContents ParseRulesText(std::string_view text) {
    RulesFileContents contents;
    // A byte-order mark, as some editors write one, is no part of the first line.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    // This points into a std::map. Its nodes stay put when later sections are inserted, so the
    // pointer stays valid.
    ItemRules* section = nullptr;
    // Every line is counted, blank and comment lines included, so a reported number matches the
    // line in an editor.
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        // The last line is read even without a final '\n', since substr with npos takes the rest.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++number;
        const std::string_view line = Trimmed(raw);
        if (line.empty() || line.front() == '#' || line.front() == ';')
            continue;
        const auto problem = [&] { contents.Problems.push_back({number, std::string(line)}); };
        if (line.front() == '[') {
            // Cleared first, so keys under a malformed header are reported as problems instead of
            // landing in the section before it.
            section = nullptr;
            const std::string_view name = line.substr(1, line.size() - 1);
            // The item's name is what lies between the first "[" and the last "]"; a name that
            // the list cannot hold names no item of it.
            if (line.size() < 3 || line.back() != ']' ||
                !HasCp932Form(name.substr(0, name.size() - 1))) {
                problem();
                continue;
            }
            // A second section of the same name reuses the same entry, and its keys override
            // earlier ones. Names are stored as CP932 because the list holds them that way.
            section = &contents.ByName[Cp932FromUtf8(name.substr(0, name.size() - 1))];
            continue;
        }
        // Only the first '=' splits the line, so a value may itself contain '='.
        const std::size_t equals = line.find('=');
        if (section == nullptr || equals == std::string_view::npos) {
            problem();
            continue;
        }
        ItemRules taken = *section;
        if (!TakeRule(taken, Trimmed(line.substr(0, equals)), Trimmed(line.substr(equals + 1)))) {
            problem();
            continue;
        }
        *section = taken;
    }
    return contents;
}

RulesFileContents ReadRulesFile(const std::string& hostPath) {
    std::string text;
    const Result read = ReadWholeFile(hostPath, text);
    if (!read) {
        // No file is no rules of their own, nothing to say.
        RulesFileContents contents;
        // Any other failure is recorded, and with ByName left empty every item follows the
        // options.
        if (read.Error() != ENOENT)
            contents.Read = read;
        return contents;
    }
    return ParseRulesText(text);
}

std::string RulesFileText(const std::vector<std::pair<std::string, ItemRules>>& items) {
    std::string text;
    // Appended piece by piece: the file may hold many sections, and one string per line of it
    // would be built only to be copied.
    const auto line = [&text](std::string_view key, const std::string& value) {
        text.append(key).append("=").append(value).append("\n");
    };
    for (const auto& [name, rules] : items) {
        if (rules.FollowsOptions())
            continue;
        // The blank line is written only before a section that is written, so skipped items leave
        // no stray separators.
        if (!text.empty())
            text += '\n';
        // Names of one item appear once only if the caller passes each once; SaveList does so.
        text.append("[").append(Utf8FromCp932(name)).append("]\n");
        if (rules.KeepNewerMinutes)
            line(KeepNewerKey, AgeRuleText(*rules.KeepNewerMinutes));
        if (rules.MoveToTrash)
            line(MoveToTrashKey, *rules.MoveToTrash ? "1" : "0");
        if (rules.Enabled)
            line(EnabledKey, *rules.Enabled ? "1" : "0");
        if (rules.KeepUnderBytes)
            line(KeepUnderKey, SizeRuleText(*rules.KeepUnderBytes));
    }
    return text;
}

} // namespace swh
