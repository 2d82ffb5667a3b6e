// SPDX-License-Identifier: MIT
#include "core/list/ScheduleText.h"

#include "support/Sjis.h"
#include "system/ConvertError.h"
#include "system/Cp932.h"
#include "system/DateTime.h"

#include <gtest/gtest.h>

namespace swh {
namespace {

using test::Sjis;

// Indices into ScheduleFields::Weekdays. The "every day" case lists 0 to 6 and expects [日] to [土]
// in that order, so 0 is [日] and 5 is [金].
constexpr int Sun = 0, Mon = 1, Thu = 4, Fri = 5;
// A fixed "today" is passed to every BuildScheduleText call, so the case with neither a date nor a
// weekday expects 2011/8/5 whatever the real clock says.
const CalendarDate Today{2011, 8, 5};

// Fills the fields as the dialog holds them: hour and minute as raw text, the listed weekday
// indices switched on, and a date that counts only when useDate is set. The default date
// 2011/12/24 differs from Today, so a test can tell which date the build used.
ScheduleFields Fields(const char* hour, const char* minute, std::initializer_list<int> days = {},
                      bool useDate = false, CalendarDate date = {2011, 12, 24}) {
    ScheduleFields f;
    f.HourText = hour;
    f.MinuteText = minute;
    for (int d : days)
        f.Weekdays[static_cast<std::size_t>(d)] = true;
    f.UseDate = useDate;
    f.Date = date;
    return f;
}

// HourAfter and MinuteAfter are what the fields hold after the call, because BuildScheduleText
// writes the normalised hour and minute back into its input.
struct BuildCase {
    const char* Name;
    ScheduleFields Input;
    const char* ExpectedUtf8;
    const char* HourAfter;
    const char* MinuteAfter;
};

TEST(BuildScheduleText, BuildsAndNormalisesTheFields) {
    // Hour and minute are read as numbers and padded to two digits. Empty, signed or non-numeric
    // text gives 00. An hour of 24 gives 00 and a minute of 75 gives 00. "007" reads as 7 and
    // becomes "07", so the time part stays five characters. With UseDate set, the date form
    // replaces the weekday markers.
    const BuildCase cases[] = {
        {"weekdays", Fields("7", "5", {Mon, Fri}), "07:05 [月][金]", "07", "05"},
        {"empty hour, minute too big", Fields("", "75", {Sun}), "00:00 [日]", "00", "00"},
        {"hour 24 and 30", Fields("24", "59", {Sun}), "00:59 [日]", "00", "59"},
        {"hour 12 stays", Fields("12", "00", {Sun}), "12:00 [日]", "12", "00"},
        {"every day", Fields("23", "30", {0, 1, 2, 3, 4, 5, 6}),
         "23:30 [日][月][火][水][木][金][土]", "23", "30"},
        {"chosen date wins over weekdays", Fields("9", "10", {Mon}, true), "09:10 <2011/12/24>",
         "09", "10"},
        {"chosen date, not today", Fields("9", "10", {}, true), "09:10 <2011/12/24>", "09", "10"},
        {"not a number", Fields("+5", "ab", {Sun}), "00:00 [日]", "00", "00"},
        {"three-digit minute stays five characters", Fields("1", "007", {Sun}), "01:07 [日]", "01",
         "07"},
    };
    // Each case is copied (auto, not a reference), so the write-back lands in c.Input, where the
    // next two checks read it, and no case changes another.
    for (auto c : cases) {
        SCOPED_TRACE(c.Name);
        // The expected text is written in UTF-8 and converted with Sjis, because the built text
        // holds the weekday markers in the program's double-byte encoding.
        EXPECT_EQ(BuildScheduleText(c.Input, Today), Sjis(c.ExpectedUtf8));
        EXPECT_EQ(c.Input.HourText, c.HourAfter);
        EXPECT_EQ(c.Input.MinuteText, c.MinuteAfter);
    }
}

// With UseDate off and no weekday on, the build switches UseDate on and overwrites Date with
// today. The 1999/1/1 start value shows the old date is dropped.
TEST(BuildScheduleText, NoDateAndNoWeekdayMeansToday) {
    ScheduleFields f = Fields("9", "10", {}, false, {1999, 1, 1});
    // Only the time is zero-padded: month 8 and day 5 are written as "8" and "5".
    EXPECT_EQ(BuildScheduleText(f, Today), "09:10 <2011/8/5>");
    EXPECT_TRUE(f.UseDate);
    EXPECT_EQ(f.Date.Year, 2011);
    EXPECT_EQ(f.Date.Month, 8);
    EXPECT_EQ(f.Date.Day, 5);
}

// The reverse of the build: the text is parsed into the fields, and each field the text does not
// mention is cleared.
TEST(LoadScheduleText, SetsWhatTheTextHoldsAndSwitchesTheRestOff) {
    ScheduleFields f = Fields("1", "2", {Sun}, false, {2011, 1, 2});
    // Everyday is switched on first to check that a text with only two markers clears it.
    f.Everyday = true;
    LoadScheduleText(f, Sjis("10:30 [月][木]"));
    EXPECT_EQ(f.HourText, "10");
    EXPECT_EQ(f.MinuteText, "30");
    std::array<bool, 7> expected{};
    expected[Mon] = expected[Thu] = true;
    EXPECT_EQ(f.Weekdays, expected);
    EXPECT_FALSE(f.UseDate);
    EXPECT_FALSE(f.Everyday);

    // This text is all ASCII, so it is passed without Sjis.
    LoadScheduleText(f, "09:10 <2028/12/12>");
    EXPECT_TRUE(f.UseDate);
    EXPECT_EQ(f.Weekdays, (std::array<bool, 7>{}));
    EXPECT_EQ(f.HourText, "09");
    EXPECT_EQ(f.Date.Year, 2028) << "the date is the text's, so building again keeps it";
    EXPECT_EQ(f.Date.Month, 12);
    EXPECT_EQ(f.Date.Day, 12);
    // Today here is 2011/8/12, yet the 2028 date comes out, because the load set UseDate and
    // stored that date in Date.
    EXPECT_EQ(BuildScheduleText(f, {2011, 8, 12}), "09:10 <2028/12/12>");

    // February 30 is not a calendar date. ScheduleTextDate rejects it (see the cases below), and
    // the load keeps the 2028 date from the previous text.
    LoadScheduleText(f, "09:10 <2011/2/30>");
    EXPECT_EQ(f.Date.Year, 2028) << "a date the calendar lacks leaves the date alone";
}

// The date is read between "<" and ">" as the cleaner reads it, or not at all.
TEST(ScheduleTextDate, ReadsTheDateOfADateFormOnly) {
    // A nullopt date means the reader must reject the text.
    struct Case {
        const char* text;
        std::optional<CalendarDate> date;
    };
    const Case cases[] = {
        {"00:00 <2028/12/12>", CalendarDate{2028, 12, 12}},
        {"23:59 <2011/8/5>", CalendarDate{2011, 8, 5}},
        {"00:00 < 2028/1/2 >", CalendarDate{2028, 1, 2}},
        {"00:00 <2011/2/30>", std::nullopt},
        {"00:00 <2011/12/24", std::nullopt},
        {"00:00 <>", std::nullopt},
        {"10:30 [Mon]", std::nullopt},
        {"", std::nullopt},
    };
    // ASSERT_EQ ends the test when presence differs, so c.date is dereferenced only when both
    // sides hold a value.
    for (const Case& c : cases) {
        const std::optional<CalendarDate> date = ScheduleTextDate(c.text);
        ASSERT_EQ(date.has_value(), c.date.has_value()) << c.text;
        if (date) {
            EXPECT_EQ(date->Year, c.date->Year) << c.text;
            EXPECT_EQ(date->Month, c.date->Month) << c.text;
            EXPECT_EQ(date->Day, c.date->Day) << c.text;
        }
    }
}

// Everyday survives a load only when all seven markers are present; a single marker clears it.
TEST(LoadScheduleText, EveryDayStaysOnlyWithAllSevenMarkers) {
    ScheduleFields f;
    f.Everyday = true;
    LoadScheduleText(f, Sjis("23:30 [日][月][火][水][木][金][土]"));
    EXPECT_TRUE(f.Everyday);
    LoadScheduleText(f, Sjis("23:30 [日]"));
    EXPECT_FALSE(f.Everyday);
}

// The hour is the two characters before the colon and the minute is everything after it. Text
// without a colon leaves both as they were.
TEST(LoadScheduleText, ColonPositionsAndEmptyText) {
    ScheduleFields f = Fields("11", "22");
    LoadScheduleText(f, "no colon");
    EXPECT_EQ(f.HourText, "11");
    EXPECT_EQ(f.MinuteText, "22");
    LoadScheduleText(f, "5:4");
    EXPECT_EQ(f.HourText, "") << "a colon as second character leaves no two characters before it";
    EXPECT_EQ(f.MinuteText, "4");
    LoadScheduleText(f, "12:");
    EXPECT_EQ(f.HourText, "12");
    EXPECT_EQ(f.MinuteText, "");

    // Empty text resets the fields: hour and minute become "0", and UseDate, Everyday and every
    // weekday are cleared, but Date is left untouched.
    f = Fields("7", "8", {Sun, Mon}, true);
    f.Everyday = true;
    LoadScheduleText(f, "");
    EXPECT_EQ(f.HourText, "0");
    EXPECT_EQ(f.MinuteText, "0");
    EXPECT_FALSE(f.UseDate);
    EXPECT_FALSE(f.Everyday);
    EXPECT_EQ(f.Weekdays, (std::array<bool, 7>{}));
    EXPECT_EQ(f.Date.Month, 12) << "reset keeps the date";
}

TEST(ScheduleText, BuiltDateFormsReadBackThroughTheDateReader) {
    // The engine reads "<y/m/d>" and the time before it as "y/m/d hh:mm ".
    ScheduleFields f = Fields("23", "59", {}, true, {2011, 12, 31});
    const std::string text = BuildScheduleText(f, Today);
    const std::size_t open = text.find('<');
    // Moves the bracketed date in front of the time. "23:59 <2011/12/31>" becomes "2011/12/31
    // 23:59 ": the length between the brackets is find('>') - open - 1, and substr(0, open) keeps
    // the time and its trailing space.
    const std::string reordered =
        text.substr(open + 1, text.find('>') - open - 1) + " " + text.substr(0, open);
    EXPECT_DOUBLE_EQ(StrToDateTime(reordered), EncodeDateTime({2011, 12, 31, 23, 59, 0}));
}

// Seven labels: index 0 is one minute, 4 is one hour and 6 is twelve hours. No label reads "60分",
// so an hour is always written in hours.
TEST(ScheduleText, IntervalLabelTable) {
    const auto& labels = IntervalLabels();
    ASSERT_EQ(labels.size(), 7u);
    EXPECT_EQ(labels[0].Label, Sjis("1分"));
    EXPECT_EQ(labels[0].Seconds, 60);
    EXPECT_EQ(labels[4].Label, Sjis("1時間"));
    EXPECT_EQ(labels[4].Seconds, 3600);
    EXPECT_EQ(labels[6].Label, Sjis("12時間"));
    EXPECT_EQ(labels[6].Seconds, 43200);
    for (const auto& l : labels)
        EXPECT_NE(l.Label, Sjis("60分"));
    EXPECT_EQ(IntervalKindText(), Sjis("間隔指定"));
    EXPECT_EQ(DateKindText(), Sjis("日時指定"));
}

TEST(ScheduleText, IntervalLabelsAndDueDates) {
    // IntervalSecondsOf gives 0 for any text that is not a label in the table, including "60分" and
    // the empty string.
    EXPECT_EQ(IntervalSecondsOf(Cp932FromUtf8("1時間")), 3600u);
    EXPECT_EQ(IntervalSecondsOf(Cp932FromUtf8("12時間")), 43200u);
    EXPECT_EQ(IntervalSecondsOf(Cp932FromUtf8("60分")), 0u);
    EXPECT_EQ(IntervalSecondsOf(""), 0u);
    EXPECT_DOUBLE_EQ(DueMomentOf("23:59 <2011/12/31>"), EncodeDateTime({2011, 12, 31, 23, 59, 0}));
    // Month 13 makes DueMomentOf throw ConvertError instead of returning a moment.
    EXPECT_THROW(DueMomentOf("09:10 <2011/13/45>"), ConvertError);
}

} // namespace
} // namespace swh
