// SPDX-License-Identifier: MIT
#include "core/cleaning/DueTime.h"

#include "support/Sjis.h"

#include <gtest/gtest.h>

namespace swh {
namespace {

using test::Sjis;

// At builds a TDateTime from calendar fields; seconds default to zero, so most cases name the
// start of a whole minute.
TDateTime At(int year, int month, int day, int hour, int minute, int second = 0) {
    return EncodeDateTime({year, month, day, hour, minute, second});
}

// Renders an optional run time to the minute, or "none" when empty, so a failing EXPECT_EQ prints
// readable text.
std::string Shown(std::optional<TDateTime> t) {
    return t ? FormatDateTime("yyyy/mm/dd hh:mm", *t) : "none";
}

TEST(DueTime, ADateItemRunsInTheNextMinuteItsTextNames) {
    // 12 Aug 2011 is a Friday (金). Half a minute past 09:05 shows that the minute of "now" already
    // counts as passed: a one-time item due at 09:05 gives none, and a weekly "09:05 [金]" moves to
    // the 19th.
    const TDateTime friday = At(2011, 8, 12, 9, 5, 30);
    struct Case {
        const char* What;
        TDateTime Due;
        std::string Text;
        std::string Expected;
    };
    // A Due of 0.0 marks a weekly item, whose time and days come from its text alone; a one-time
    // item runs at its Due.
    const Case cases[] = {
        {"one-time, ahead", At(2028, 12, 12, 0, 0), Sjis("00:00 <2028/12/12>"), "2028/12/12 00:00"},
        {"one-time, its minute now", At(2011, 8, 12, 9, 5), "", "none"},
        {"one-time, passed", At(2011, 8, 12, 9, 4), "", "none"},
        {"weekly, later today", 0.0, Sjis("22:47 [金]"), "2011/08/12 22:47"},
        {"weekly, this minute goes to next week", 0.0, Sjis("09:05 [金]"), "2011/08/19 09:05"},
        {"weekly, another day", 0.0, Sjis("07:00 [月][水]"), "2011/08/15 07:00"},
        {"weekly, no day", 0.0, "07:00 []", "none"},
        {"weekly, no time", 0.0, Sjis("7時 [月]"), "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Shown(NextDateRun(friday, c.Due, c.Text)), c.Expected) << c.What;
}

TEST(DueTime, TheNextRunIsDueInItsMinute) {
    const TDateTime friday = At(2011, 8, 12, 9, 5, 30);
    for (const std::string& text : {Sjis("22:47 [金]"), Sjis("07:00 [月][水]")}) {
        const std::optional<TDateTime> next = NextDateRun(friday, 0.0, text);
        ASSERT_TRUE(next);
        // TDateTime counts days, so 30.0 / 86400 is 30 seconds: the item is due inside its run's
        // minute but not in the half minute before it.
        EXPECT_TRUE(IsDateItemDue(0.0, text, *next + 30.0 / 86400)) << Shown(next);
        EXPECT_FALSE(IsDateItemDue(0.0, text, *next - 30.0 / 86400)) << Shown(next);
    }
}

} // namespace
} // namespace swh
