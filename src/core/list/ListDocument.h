// SPDX-License-Identifier: MIT
#pragma once
// A delete list as the program holds it: its items, each with its five fields and the rules of
// its own, read from the list file and the rules file beside it, and written back to both. The
// one load and the one save of a list, for the tray, the editor and the command line alike. No Qt.
#include "core/list/ItemRules.h"
#include "core/list/ListFile.h"
#include "core/list/RulesFile.h"
#include "system/Result.h"

#include <optional>
#include <string>
#include <vector>

namespace swh {

struct ListEntry {
    ListItem Stored;
    ItemRules Rules;
    bool operator==(const ListEntry&) const = default;
};

struct LoadedList {
    std::vector<ListEntry> Entries;
    bool TooLarge = false; // the list was refused whole: Entries is empty
    // Why the list file could not be opened, or not read to its end (the items before stand).
    Result Read;
    // The rules file: why it could not be read (the items then follow the options), and the lines
    // of it passed over.
    std::string RulesPath; // host path
    Result RulesRead;
    std::vector<RulesProblem> RulesProblems;

    bool RulesHaveProblems() const { return !RulesRead || !RulesProblems.empty(); }
};

// Reads the list at `listHostPath` (with LoadListFile's limits) and the rules beside it.
LoadedList LoadList(const std::string& listHostPath);

// The name of an item whose rules the rules file could not keep apart from another's, if any: two
// items of one name with rules that differ (sections are named by the item's name).
std::optional<std::string> RulesClash(const std::vector<ListEntry>& entries);

struct ListSaveResult {
    Result Saved;
    std::string FailedPath; // host path of the file whose write failed
    explicit operator bool() const { return Saved.Ok(); }
};

// Writes the rules file, then the list, each atomically: the list's write is the commit point, so
// a failed save never leaves new items without their rules. A list without rules of its own and
// without a rules file gets none. Refused unwritten (EINVAL): entries for which RulesClash names
// an item, or whose rules belong to a name the rules file cannot hold.
ListSaveResult SaveList(const std::string& listHostPath, const std::vector<ListEntry>& entries);

// The list's items alone, in order.
std::vector<ListItem> StoredItems(const std::vector<ListEntry>& entries);

} // namespace swh
