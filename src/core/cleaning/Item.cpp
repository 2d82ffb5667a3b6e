// SPDX-License-Identifier: MIT
#include "core/cleaning/Item.h"

#include "core/list/ScheduleText.h"
#include "system/ConvertError.h"
#include "system/Cp932.h"

namespace swh {

// A label that IntervalSecondsOf gives no seconds for leaves the interval item without a schedule.
bool Item::HasSchedule() const {
    switch (Kind) {
    case ScheduleKind::Interval:
        return IntervalSeconds != 0;
    case ScheduleKind::Date:
        return Due.has_value() || Weekly;
    case ScheduleKind::Unknown:
        return false;
    }
    // Only reached for a value outside the three kinds.
    return false;
}

Item ReadItem(const ListItem& stored) {
    Item item;
    item.Stored = stored;
    // Compiled once here; every copy of the item shares this same list.
    item.Exclusions = std::make_shared<const ExclusionList>(stored.Exclusions);
    if (stored.TimeKind == IntervalKindText()) {
        item.Kind = ScheduleKind::Interval;
        item.IntervalSeconds = IntervalSecondsOf(stored.DeleteTime);
    } else if (stored.TimeKind == DateKindText()) {
        item.Kind = ScheduleKind::Date;
        // The moment is read only when the text has "<". A date that cannot be read leaves Due
        // empty and keeps its message, so the item has a schedule only if it is weekly.
        if (ContainsMark(stored.DeleteTime, '<')) {
            try {
                item.Due = DueMomentOf(stored.DeleteTime);
            } catch (const ConvertError& error) {
                item.DateFault = error.what();
            }
        }
        // Read apart from the moment, so a text with both "<" and "[" sets Due and Weekly.
        item.Weekly = ContainsMark(stored.DeleteTime, '[');
    }
    return item;
}

Item ReadItem(const ListEntry& entry) {
    Item item = ReadItem(entry.Stored);
    item.Rules = entry.Rules;
    return item;
}

Item ItemToWalk(const std::string& name, const std::string& folderPath,
                const std::string& exclusions) {
    // The two middle texts are left empty, and the name, target and exclusions fill the others.
    return ReadItem(ListItem{name, folderPath, {}, {}, exclusions});
}

} // namespace swh
