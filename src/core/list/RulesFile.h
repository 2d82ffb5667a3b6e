// SPDX-License-Identifier: MIT
#pragma once
// The rules file beside a list: the list's file name with ".rules" appended
// ("downloads.lst" -> "downloads.lst.rules"), UTF-8 text, one section per item that has a rule of
// its own, named by the item's name:
//
//     [ダウンロード]
//     KeepNewer=30日
//     MoveToTrash=1
//     Enabled=1
//     KeepUnder=2GB
//
// An absent key or section follows the options; an absent file means no rules of their own. A
// line that cannot be read is named and passed over, the rest is used. No Qt.
#include "core/list/ItemRules.h"
#include "system/Result.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace swh {

// The rules file of the list at `listHostPath`.
std::string RulesFilePathFor(const std::string& listHostPath);

// A line of the file that was passed over: its number (from 1) and the line as it stands (UTF-8).
struct RulesProblem {
    int Line = 0;
    std::string Text;
    bool operator==(const RulesProblem&) const = default;
};

struct RulesFileContents {
    // By item name as the list holds it (CP932).
    std::map<std::string, ItemRules> ByName;
    std::vector<RulesProblem> Problems;
    // Why the file could not be read; Ok when it was, or when there is none.
    Result Read;
};

RulesFileContents ReadRulesFile(const std::string& hostPath);
RulesFileContents ParseRulesText(std::string_view utf8);

// The text of the file for the items in list order (CP932 names); items that follow the options
// in everything get no section.
std::string RulesFileText(const std::vector<std::pair<std::string, ItemRules>>& items);

// The values as the file (and the editor's grid) writes them, UTF-8: "30日", "12時間", "90分",
// "0"; "2GB", "500MB".
std::string AgeRuleText(int minutes);
std::string SizeRuleText(std::uint64_t bytes);
// The reverse; nothing for a text that is none of those forms or out of range.
std::optional<int> ParseAgeRule(std::string_view utf8);
std::optional<std::uint64_t> ParseSizeRule(std::string_view utf8);

} // namespace swh
