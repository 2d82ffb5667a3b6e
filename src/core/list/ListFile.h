// SPDX-License-Identifier: MIT
#pragma once
// List files (".lst"): the two header lines, an empty line, then one line per item with its five
// CP932 fields joined by ",". There is no quoting: the fifth field is the rest of the line.
#include "system/AtomicFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace swh {

class LineReader;

struct ListItem {
    std::string Name;
    std::string FolderPath;
    std::string TimeKind;   // "間隔指定" or "日時指定"
    std::string DeleteTime; // the schedule text
    std::string Exclusions; // ";"-separated patterns

    bool operator==(const ListItem&) const = default;
};

// The item records in file order. A file that cannot be opened gives none; an item line over
// 511 bytes ends the reading, the records before it stand.
std::vector<ListItem> ReadListFile(const std::string& hostPath);
std::vector<ListItem> ReadListFile(LineReader& reader);

// A list larger than any a person keeps is refused whole, so that a wrong file chosen cannot hold
// the windows up or take the memory of both of them. Refused are a file over MaxListFileBytes,
// told before a byte of it is read, and one with more items than MaxListItems, told once that
// many have been read.
constexpr std::uint64_t MaxListFileBytes = 64ull << 20;
constexpr std::size_t MaxListItems = 700000;

struct ListFileContents {
    std::vector<ListItem> Items;
    bool TooLarge = false; // refused whole: Items is empty
    // Why the file could not be opened, or not read to its end (the items before stand).
    Result Read;
};
// ReadListFile with the size limits, for the two windows that load a list. `maxItems` is
// MaxListItems but where a test asks for a smaller limit.
ListFileContents LoadListFile(const std::string& hostPath);
ListFileContents LoadListFile(LineReader& reader, std::size_t maxItems = MaxListItems);

// Splits one item line: four fields up to the next comma each (empty when no comma is left),
// then the rest of the line.
ListItem SplitListLine(const std::string& line);
std::string JoinListLine(const ListItem& item);

// Why an item would not read back as it was written, if it would not.
enum class ListItemFault {
    None,
    CommaInField, // a comma in one of the first four fields would shift the fields
    LineBreak,    // a line feed in any field would split the item into two lines
    LineTooLong,  // the line would exceed what the readers accept and end their reading
};
ListItemFault CheckListItem(const ListItem& item);

// The exact bytes of a list file holding `items`.
std::string ListFileText(const std::vector<ListItem>& items);

// Replaces the file atomically; on failure the old file stands and the result says why.
SaveResult WriteListFile(const std::string& hostPath, const std::vector<ListItem>& items);

} // namespace swh
