// SPDX-License-Identifier: MIT
#pragma once
// The rules an item may have of its own, beside its five fields: how new a file must be to stay,
// trash or delete for good, on or off, and a size the folder is kept under. Each rule is either
// the item's own or, when absent, as the options say. They are kept in a file beside the list
// (core/list/RulesFile.h), never in the list itself, so every reader of the list reads it as
// before. No Qt.
#include <cstdint>
#include <optional>

namespace swh {

// The size cap's range: 1 MB up to what no folder a person cleans holds.
inline constexpr std::uint64_t BytesPerMegabyte = 1024ull * 1024;
inline constexpr std::uint64_t BytesPerGigabyte = 1024ull * BytesPerMegabyte;
inline constexpr std::uint64_t MaxKeepUnderBytes = 999999ull * BytesPerGigabyte;

struct ItemRules {
    // Files changed less than this many minutes before the walk stay; 0: none stay by age, even
    // where the options keep some.
    std::optional<int> KeepNewerMinutes;
    std::optional<bool> MoveToTrash;
    // Off: the tick and run-now of all items pass the item over; its own run-now still cleans it.
    std::optional<bool> Enabled;
    // After the other rules, the oldest files go until what stays is under this many bytes.
    std::optional<std::uint64_t> KeepUnderBytes;

    bool IsEnabled() const { return Enabled.value_or(true); }
    // No rule of its own: the item follows the options in everything.
    bool FollowsOptions() const {
        return !KeepNewerMinutes && !MoveToTrash && !Enabled && !KeepUnderBytes;
    }
    bool operator==(const ItemRules&) const = default;
};

} // namespace swh
