// SPDX-License-Identifier: MIT
#include "core/cleaning/DueTime.h"

#include "system/Cp932.h"

#include <array>
#include <cmath>
#include <string_view>

namespace swh {
namespace {

// The bare weekday names that a weekly text is searched for, Sunday first like DayOfWeek.
const std::array<std::string, 7>& WeekdayNames() {
    static const std::array<std::string, 7> names = {
        Cp932FromUtf8("日"), Cp932FromUtf8("月"), Cp932FromUtf8("火"), Cp932FromUtf8("水"),
        Cp932FromUtf8("木"), Cp932FromUtf8("金"), Cp932FromUtf8("土")};
    return names;
}

bool IsWeekly(const std::string& text) {
    return ContainsMark(text, '[');
}

// Minutes since the day count's start; the small offset keeps an encoded whole minute whole.
long long MinuteOf(TDateTime t) {
    return static_cast<long long>(std::floor(t * 1440.0 + 1e-6));
}

// The "hh:mm" at the start of a weekly text as minutes of the day.
std::optional<int> WeeklyTime(const std::string& text) {
    if (text.size() < 5 || text[2] != ':')
        return std::nullopt;
    const auto digit = [&](std::size_t i) { return text[i] >= '0' && text[i] <= '9'; };
    if (!digit(0) || !digit(1) || !digit(3) || !digit(4))
        return std::nullopt;
    const int hour = (text[0] - '0') * 10 + (text[1] - '0');
    const int minute = (text[3] - '0') * 10 + (text[4] - '0');
    if (hour > 23 || minute > 59)
        return std::nullopt;
    return hour * 60 + minute;
}

} // namespace

bool IsDateItemDue(TDateTime due, const std::string& weekdayText, TDateTime now) {
    if (!IsWeekly(weekdayText))
        return FormatDateTime("yyyy/mm/dd hh:mm", now) == FormatDateTime("yyyy/mm/dd hh:mm", due);
    // Weekly: the time is the text's first five bytes, and the day is found by its bare name
    // anywhere in the text, not by the bracketed mark.
    return FormatDateTime("hh:mm", now) == std::string_view(weekdayText).substr(0, 5) &&
           ContainsText(weekdayText, WeekdayNames()[DayOfWeek(now)]);
}

std::optional<TDateTime> NextDateRun(TDateTime now, TDateTime due, const std::string& weekdayText) {
    const long long nowMinute = MinuteOf(now);
    if (!IsWeekly(weekdayText)) {
        if (MinuteOf(due) > nowMinute)
            return due;
        return std::nullopt;
    }
    const std::optional<int> time = WeeklyTime(weekdayText);
    if (!time)
        return std::nullopt;
    const double today = std::floor(now);
    for (int days = 0; days <= 7; ++days) {
        const TDateTime candidate = today + days + *time / 1440.0;
        if (MinuteOf(candidate) > nowMinute &&
            ContainsText(weekdayText, WeekdayNames()[DayOfWeek(candidate)]))
            return candidate;
    }
    return std::nullopt;
}

bool IsDue(const Item& item, TDateTime now) {
    return item.Kind == ScheduleKind::Date &&
           IsDateItemDue(item.Due.value_or(0.0), item.Weekly ? item.Stored.DeleteTime : "", now);
}

std::optional<TDateTime> NextDateRun(const Item& item, TDateTime now) {
    if (item.Kind != ScheduleKind::Date)
        return std::nullopt;
    return NextDateRun(now, item.Due.value_or(0.0), item.Weekly ? item.Stored.DeleteTime : "");
}

} // namespace swh
