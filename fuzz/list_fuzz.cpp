// SPDX-License-Identifier: MIT
// List files as any bytes, and items of any bytes: every item that the save's own check accepts
// must read back from the written file exactly as it was, and so must every item after it.
#include "core/list/ListFile.h"
#include "system/LineReader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

// Writes the accepted items as a list file and reads them back; traps on any difference.
void CheckRoundTrip(const std::vector<swh::ListItem>& items) {
    std::vector<swh::ListItem> accepted;
    for (const swh::ListItem& item : items)
        if (swh::CheckListItem(item) == swh::ListItemFault::None)
            accepted.push_back(item);
    const std::string text = swh::ListFileText(accepted);
    swh::LineReader reader = swh::LineReader::FromBytes(text);
    if (swh::ReadListFile(reader) != accepted)
        __builtin_trap();
}

// Five fields separated by NUL bytes; missing fields are empty.
swh::ListItem ItemFromBytes(std::string_view bytes) {
    std::string fields[5];
    std::size_t field = 0;
    for (char c : bytes) {
        if (c == '\0' && field < 4)
            ++field;
        else
            fields[field].push_back(c);
    }
    return swh::ListItem{fields[0], fields[1], fields[2], fields[3], fields[4]};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    swh::LineReader reader = swh::LineReader::FromBytes(bytes);
    std::vector<swh::ListItem> items = swh::ReadListFile(reader);
    CheckRoundTrip(items);
    items.push_back(ItemFromBytes(bytes));
    CheckRoundTrip(items);
    return 0;
}
