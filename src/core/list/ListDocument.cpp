// SPDX-License-Identifier: MIT
#include "core/list/ListDocument.h"

#include "system/AtomicFile.h"
#include "system/Cp932.h"
#include "system/FileOps.h"

#include <cerrno>
#include <map>
#include <set>

namespace swh {

LoadedList LoadList(const std::string& listHostPath) {
    LoadedList list;
    ListFileContents contents = LoadListFile(listHostPath);
    list.TooLarge = contents.TooLarge;
    list.Read = contents.Read;
    list.RulesPath = RulesFilePathFor(listHostPath);
    // A list that could not be opened has no items for rules to belong to.
    if (list.TooLarge || (contents.Items.empty() && !list.Read))
        return list;
    RulesFileContents rules = ReadRulesFile(list.RulesPath);
    list.RulesRead = rules.Read;
    list.RulesProblems = std::move(rules.Problems);
    list.Entries.reserve(contents.Items.size());
    for (ListItem& item : contents.Items) {
        ListEntry& entry = list.Entries.emplace_back();
        if (const auto found = rules.ByName.find(item.Name); found != rules.ByName.end())
            entry.Rules = found->second;
        entry.Stored = std::move(item);
    }
    return list;
}

std::optional<std::string> RulesClash(const std::vector<ListEntry>& entries) {
    std::map<std::string, const ItemRules*> byName;
    for (const ListEntry& entry : entries) {
        const auto [found, added] = byName.emplace(entry.Stored.Name, &entry.Rules);
        if (!added && !(*found->second == entry.Rules))
            return entry.Stored.Name;
    }
    return std::nullopt;
}

std::vector<ListItem> StoredItems(const std::vector<ListEntry>& entries) {
    std::vector<ListItem> items;
    items.reserve(entries.size());
    for (const ListEntry& entry : entries)
        items.push_back(entry.Stored);
    return items;
}

ListSaveResult SaveList(const std::string& listHostPath, const std::vector<ListEntry>& entries) {
    const std::string rulesPath = RulesFilePathFor(listHostPath);
    std::vector<std::pair<std::string, ItemRules>> named;
    bool anyRules = false;
    std::set<std::string> written;
    for (const ListEntry& entry : entries) {
        if (entry.Rules.FollowsOptions())
            continue;
        anyRules = true;
        // A name the rules file would read back as another's would give its rules to no item.
        if (Cp932FromUtf8(Utf8FromCp932(entry.Stored.Name)) != entry.Stored.Name)
            return {Result::Failed(Step::Check, EINVAL), rulesPath};
        // Items of one name share a section: it is written once.
        if (written.insert(entry.Stored.Name).second)
            named.emplace_back(entry.Stored.Name, entry.Rules);
    }
    if (RulesClash(entries))
        return {Result::Failed(Step::Check, EINVAL), rulesPath};
    // No rules and no file: none is made. A file there is written even empty, so the rules of
    // items now following the options do not come back at the next load.
    if (anyRules || FileExists(rulesPath))
        if (const SaveResult saved = WriteFileAtomically(rulesPath, RulesFileText(named)); !saved)
            return {saved, rulesPath};
    if (const SaveResult saved = WriteListFile(listHostPath, StoredItems(entries)); !saved)
        return {saved, listHostPath};
    return {};
}

} // namespace swh
