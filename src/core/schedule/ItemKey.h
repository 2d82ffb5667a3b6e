// SPDX-License-Identifier: MIT
#pragma once
// What makes an item the same item from one load of its list to the next: its name, target
// folder, kind of schedule and schedule text, the four CP932 fields as the list holds them. An
// item whose key is unchanged keeps its countdown across a save or a restart; a change to any of
// the four is a new item. The exclusions and the item's own rules are not part of it: changing
// what a run keeps does not move when it runs. No Qt.
#include "core/list/ListFile.h"

#include <string>
#include <tuple>

namespace swh {

struct ItemKey {
    std::string Name;
    std::string FolderPath;
    std::string TimeKind;
    std::string DeleteTime;

    static ItemKey Of(const ListItem& stored) {
        return ItemKey{stored.Name, stored.FolderPath, stored.TimeKind, stored.DeleteTime};
    }
    bool operator==(const ItemKey&) const = default;
};

// Orders keys, and finds a list line's key without copying its four texts.
struct ItemKeyOrder {
    using is_transparent = void;

    template <class Left, class Right> bool operator()(const Left& left, const Right& right) const {
        return Fields(left) < Fields(right);
    }

private:
    template <class Stored> static auto Fields(const Stored& s) {
        return std::tie(s.Name, s.FolderPath, s.TimeKind, s.DeleteTime);
    }
};

} // namespace swh
