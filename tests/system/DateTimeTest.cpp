// SPDX-License-Identifier: MIT
#include "system/DateTime.h"
#include "system/Clock.h"
#include "system/ConvertError.h"

#include "support/Sjis.h"

#include <gtest/gtest.h>

namespace swh {
namespace {

// Checks the calendar code that turns civil dates into day counts and back, the weekday rule, the
// date pattern formatter, the strict date text reader and its error, and the clock. EncodeDateTime
// gives whole days since 1899-12-30 plus the time as a fraction of a day, so 2011-08-05 12:00 is
// 40760.5. DecodeDateTime and FormatDateTime truncate that fraction and never round it up. At
// fills the time fields with zero when they are left out.
CivilDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return CivilDateTime{y, mo, d, h, mi, s};
}

TEST(DateTime, DayCountsSince18991230) {
    EXPECT_DOUBLE_EQ(EncodeDateTime(At(1899, 12, 30)), 0.0);
    EXPECT_DOUBLE_EQ(EncodeDateTime(At(1900, 1, 1)), 2.0);
    EXPECT_DOUBLE_EQ(EncodeDateTime(At(2011, 8, 5)), 40760.0);
    EXPECT_DOUBLE_EQ(EncodeDateTime(At(2011, 8, 5, 12)), 40760.5);
    EXPECT_DOUBLE_EQ(EncodeDateTime(At(1899, 12, 29)), -1.0);
}

TEST(DateTime, DecodesWhatItEncodes) {
    for (const CivilDateTime& t : {At(2011, 12, 31, 23, 59, 0), At(2024, 2, 29, 0, 0, 1),
                                   At(1900, 3, 1, 12, 30, 59), At(9999, 12, 31, 23, 59, 59)}) {
        const CivilDateTime back = DecodeDateTime(EncodeDateTime(t));
        EXPECT_EQ(std::tie(back.Year, back.Month, back.Day, back.Hour, back.Minute, back.Second),
                  std::tie(t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second));
    }
}

TEST(DateTime, DayOfWeekSundayIsZero) {
    // Day 0 is a Saturday, so the weekday is (days + 6) mod 7: 40760 + 6 = 40766, and 40766 mod 7
    // = 5, a Friday.
    EXPECT_EQ(DayOfWeek(EncodeDateTime(At(2011, 8, 5))), 5);           // a Friday
    EXPECT_EQ(DayOfWeek(EncodeDateTime(At(2026, 12, 13, 23, 59))), 0); // a Sunday
    EXPECT_EQ(DayOfWeek(EncodeDateTime(At(1899, 12, 30))), 6);         // a Saturday
}

TEST(DateTime, FormatsTheSystemsPatterns) {
    const TDateTime t = EncodeDateTime(At(2011, 8, 5, 9, 7, 42));
    // "mm" right after "hh" is minutes and elsewhere is the month, so one pattern gives 07 for the
    // minute and 08 for August.
    EXPECT_EQ(FormatDateTime("nn", t), "07");
    EXPECT_EQ(FormatDateTime("hh:mm", t), "09:07");
    EXPECT_EQ(FormatDateTime("yyyy/mm/dd hh:mm", t), "2011/08/05 09:07");
    EXPECT_EQ(FormatDateTime("yyyy/mm/dd hh:mm\t", t), "2011/08/05 09:07\t");
    EXPECT_EQ(FormatDateTime("yyyymmdd_hhmm", t), "20110805_0907");
}

struct DateTextCase {
    const char* Text;
    CivilDateTime Expected;
};

TEST(StrToDateTime, ReadsDateAndTimeTexts) {
    const DateTextCase cases[] = {
        {"2011/8/5 09:10 ", At(2011, 8, 5, 9, 10)},
        {"2011/12/31 23:59", At(2011, 12, 31, 23, 59)},
        {"2011/08/05", At(2011, 8, 5)},
        {" 2011 / 8 / 5  9:05:30 ", At(2011, 8, 5, 9, 5, 30)},
        {"2024/2/29 0:00", At(2024, 2, 29)},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(StrToDateTime(c.Text), EncodeDateTime(c.Expected)) << c.Text;
}

TEST(StrToDateTime, RaisesTheConversionErrorOnUnreadableText) {
    // Each text breaks one rule: a part missing, a value out of range (month 13, 2011-02-30,
    // 2023-02-29, hour 24, minute 60, second 61), an hour without minutes, text left over, the
    // wrong separator, or a five-digit year.
    for (const char* text : {"", " ", "2011/8", "2011/13/1 00:00", "2011/2/30 00:00", "2023/2/29",
                             "2011/8/5 24:00", "2011/8/5 09:60", "2011/8/5 09", "2011/8/5 09:10 x",
                             "abc", "2011-8-5", "12345/1/1", "2011/8/5 9:10:61"})
        EXPECT_THROW(StrToDateTime(text), ConvertError) << text;
    try {
        StrToDateTime(test::Sjis("明日"));
        FAIL();
    } catch (const ConvertError& error) {
        // The CP932 input comes back as UTF-8 inside the message.
        EXPECT_STREQ(error.what(), "'明日' は正しい日付と時刻ではありません。");
    }
}

TEST(Clock, KeepsMillisecondsWithoutRoundingIntoTheNextMinute) {
    // Within a minute's first second the clock is already past the minute's start, so a one-time
    // item naming that minute counts as past when it is loaded then.
    const std::time_t second = 1312534800;
    const TDateTime whole = LocalDateTimeOf({second, 0});
    // 500'999'999 nanoseconds is 0.500999999 s, within 1e-6 of half a second once the day fraction
    // is multiplied by 86400.
    EXPECT_NEAR((LocalDateTimeOf({second, 500'999'999}) - whole) * 86400.0, 0.5, 1e-6);
    EXPECT_GT(LocalDateTimeOf({second, 1'000'000}), whole);

    const CivilDateTime late =
        DecodeDateTime(EncodeDateTime(At(2011, 8, 5, 9, 5, 59)) + 0.9 / 86400.0);
    EXPECT_EQ(std::tie(late.Minute, late.Second), std::make_tuple(5, 59));
    EXPECT_EQ(FormatDateTime("hh:mm", EncodeDateTime(At(2011, 8, 5, 23, 59, 59)) + 0.999 / 86400.0),
              "23:59");
}

TEST(Clock, TestsSetAndAdvanceIt) {
    SetClockForTesting(EncodeDateTime(At(2011, 8, 5, 23, 59, 30)));
    // 23:59:30 plus 45 s is 00:00:15 of the next day, so both the date and the minute move on.
    AdvanceClockForTesting(45);
    EXPECT_EQ(FormatDateTime("yyyy/mm/dd hh:mm", Now()), "2011/08/06 00:00");
    SetClockForTesting(std::nullopt);
    EXPECT_GT(Now(), EncodeDateTime(At(2020, 1, 1)));
}

} // namespace
} // namespace swh
