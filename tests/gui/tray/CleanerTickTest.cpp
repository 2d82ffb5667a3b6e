// SPDX-License-Identifier: MIT
#include "core/schedule/ItemSchedule.h"
#include "support/CleanerFixture.h"
#include "system/HostPath.h"

#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace swh {
namespace {

namespace fs = std::filesystem;
using test::Sjis;

constexpr const char* EveryDay = " [日][月][火][水][木][金][土]";

// Each item cleans a folder of its own. Before every tick the test drops a file into each of
// them; a file gone after the tick means the item ran at that tick.
class CleanerTick : public test::CleanerFixture {
protected:
    void SetUp() override {
        CleanerFixture::SetUp();
        firstTick = NowMoment().tv_sec;
    }
    void Interval(const std::string& name, const char* label) {
        Add(name, "間隔指定", Sjis(label));
    }
    void Dated(const std::string& name, const std::string& text) {
        Add(name, "日時指定", Sjis(text));
    }
    const Item* Node(const std::string& name) {
        for (const Item& item : cleaner->Items())
            if (item.Name() == name)
                return &item;
        return nullptr;
    }
    std::string ItemFolder(const std::string& name) { return folder / ("items/" + name); }
    // When the item last ran on schedule, in seconds after the form's first tick.
    std::optional<Moment> LastRunOf(const std::string& name) {
        const std::optional<RunTimes> times = cleaner->Schedule().TimesOf(*Node(name));
        if (!times || !times->LastRun)
            return std::nullopt;
        return *times->LastRun - firstTick;
    }
    // The seconds after the form's first tick at which tick `tick` comes.
    static Moment SecondOfTick(int tick) { return tick - 1; }

    // A fresh resident form, without items or run times, whose first tick comes at `start`.
    void Restart(const CivilDateTime& start) {
        cleaner.reset();
        fs::remove(ItemSchedule::PathIn(folder.Path() + "/"));
        SetClockForTesting(EncodeDateTime(start));
        Start();
        names.clear();
        ticks = 0;
        firstTick = NowMoment().tv_sec;
    }
    // The list file "list.lst" with an interval item for each of `items` (name and label), as
    // the default list of the settings returned.
    ClassSettingData WithList(const std::vector<std::pair<std::string, const char*>>& items) {
        std::vector<ListItem> lines;
        for (const auto& [name, label] : items) {
            fs::create_directories(ItemFolder(name));
            if (std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(name);
            lines.push_back(ListItem{name, Cp932FromHostName(ItemFolder(name)), Sjis("間隔指定"),
                                     Sjis(label), ""});
        }
        EXPECT_TRUE(WriteListFile(folder / "list.lst", lines));
        ClassSettingData settings;
        settings.DefaultList = Cp932FromHostName(folder / "list.lst");
        return settings;
    }

    // Runs `count` ticks one second apart and returns "name@tick" for each run, ticks counted
    // from the form's first tick. `beforeTick` may change items first.
    std::vector<std::string> Ticks(int count, const std::function<void()>& beforeTick = {}) {
        std::vector<std::string> runs;
        for (int i = 0; i < count; ++i) {
            if (beforeTick)
                beforeTick();
            const int tick = ++ticks;
            for (const std::string& name : WhichRan([this] { cleaner->TimerForCleanerTimer(); }))
                runs.push_back(name + "@" + std::to_string(tick));
            AdvanceClockForTesting(1);
        }
        return runs;
    }
    // The items, in the order they were added, whose folder `action` emptied.
    std::vector<std::string> WhichRan(const std::function<void()>& action) {
        for (const std::string& name : names)
            test::WriteWholeFile(ItemFolder(name) + "/marker", "x");
        action();
        cleaner->WaitForCleaning();
        std::vector<std::string> ran;
        for (const std::string& name : names)
            if (!fs::exists(ItemFolder(name) + "/marker"))
                ran.push_back(name);
        return ran;
    }

    std::vector<std::string> names; // every item added, in order
    int ticks = 0;
    Moment firstTick = 0;

private:
    void Add(const std::string& name, const char* kindUtf8, const std::string& time) {
        fs::create_directories(ItemFolder(name));
        names.push_back(name);
        cleaner->AddItemFromLine(
            ListItem{name, Cp932FromHostName(ItemFolder(name)), Sjis(kindUtf8), time, ""});
        ASSERT_NE(Node(name), nullptr) << name;
    }
};

using Runs = std::vector<std::string>;

TEST_F(CleanerTick, IntervalItemsRunEachIntervalAfterTheirLoad) {
    // The clock moves a second a tick from the load. Minute changes fall between the forced
    // evaluations when the first tick is at :30 and on them when it is at :00; at either, an
    // item runs at the first evaluation once its interval has passed.
    for (int startSecond : {30, 0}) {
        SCOPED_TRACE(startSecond);
        Restart({2011, 8, 12, 9, 5, startSecond});
        Interval("one", "1分");
        Interval("five", "5分");

        Runs expected;
        for (int t = 61; t <= 601; t += 60) {
            expected.push_back("one@" + std::to_string(t));
            if (t % 300 == 1)
                expected.push_back("five@" + std::to_string(t));
        }
        EXPECT_EQ(Ticks(60), Runs{});
        EXPECT_EQ(cleaner->TickCounter(), 60);
        Runs runs = Ticks(1);
        EXPECT_EQ(cleaner->TickCounter(), 1) << "the tick that found 60 leaves 1";
        for (const std::string& r : Ticks(540))
            runs.push_back(r);
        EXPECT_EQ(runs, expected);
        EXPECT_EQ(cleaner->TickCounter(), 1);
        EXPECT_EQ(LastRunOf("five"), SecondOfTick(601));
    }
}

TEST_F(CleanerTick, EvaluatesAtEachChangeOfMinuteAndEverySixtiethTickOnly) {
    // A weekly item kept at the current minute runs at every evaluation, so it shows them all.
    // An hour from 08:59 takes in the minutes 00 to 09; from :45 the minute changes fall between
    // the forced evaluations, from :00 on them.
    const std::string everyDay = Sjis(EveryDay);
    for (int startSecond : {45, 0}) {
        SCOPED_TRACE(startSecond);
        Restart({2011, 8, 12, 8, 59, startSecond});
        Dated("probe", "00:00" + std::string(EveryDay));
        // The probe is read anew before each tick with the time of that tick.
        const ListItem probe = cleaner->Items().front().Stored;
        const Runs runs = Ticks(3601, [&] {
            cleaner->ClearItemList();
            cleaner->AddItemFromLine(ListItem{probe.Name, probe.FolderPath, probe.TimeKind,
                                              FormatDateTime("hh:mm", Now()) + everyDay, ""});
        });

        Runs expected;
        for (int t = 2; t <= 3601; ++t) {
            const bool minuteChanged = (startSecond + t - 1) % 60 == 0;
            const bool forced = t % 60 == 1;
            if (minuteChanged || forced)
                expected.push_back("probe@" + std::to_string(t));
        }
        EXPECT_EQ(runs, expected);
        EXPECT_EQ(cleaner->LastMinuteText(), "59");
    }
}

TEST_F(CleanerTick, DateItemsRunInTheirMinute) {
    // 2011-08-15 is a Monday. Each case starts at 09:04:30, so the minute 09:05 begins at tick
    // 31 and its forced evaluation is tick 61; tick 91 begins 09:06.
    struct Case {
        const char* Name;
        int Day;
        std::string Text;
        Runs Expected;
        bool Stays;
    };
    const Case cases[] = {
        {"one-time: the first evaluation only, then gone",
         15,
         "09:05 <2011/8/15>",
         {"d@31"},
         false},
        {"one-time on another day", 15, "09:05 <2011/8/16>", {}, true},
        {"weekly on Monday", 15, "09:05 [月][水]", {"d@31", "d@61"}, true},
        {"weekly on Wednesday", 17, "09:05 [月][水]", {"d@31", "d@61"}, true},
        {"weekly on Tuesday", 16, "09:05 [月][水]", {}, true},
        {"weekly on Sunday", 14, "09:05 [月][水]", {}, true},
        {"a date beside weekdays is not looked at",
         15,
         "09:05 <2011/8/16>[月]",
         {"d@31", "d@61"},
         true},
        {"the bare weekday name counts", 15, "09:05 月[水]", {"d@31", "d@61"}, true},
        {"the name's bytes across two characters do not", 15, "09:05 [東山]", {}, true},
        {"no two-digit hour", 15, "9:05 [月][水]", {}, true},
        {"no time at all", 15, "[月][水]", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Restart({2011, 8, c.Day, 9, 4, 30});
        Dated("d", c.Text);
        EXPECT_EQ(Ticks(121), c.Expected);
        EXPECT_EQ(ItemNames().size(), c.Stays ? 1u : 0u);
    }
}

TEST_F(CleanerTick, RemovingNodesDuringTheWalkIsSafe) {
    // Removed: the first node, one in the middle right before another removed one, and the last.
    Restart({2011, 8, 12, 9, 4, 30});
    Dated("first", "09:05 <2011/8/12>");
    Interval("interval", "1分");
    Dated("middle", "09:05 <2011/8/12>");
    Dated("next", "09:05 <2011/8/12>");
    Dated("weekly", "09:05 [金]");
    Dated("last", "09:05 <2011/8/12>");
    // Runs are listed in the order the items were added.
    EXPECT_EQ(Ticks(61), (Runs{"first@31", "middle@31", "next@31", "weekly@31", "last@31",
                               "interval@61", "weekly@61"}));
    EXPECT_EQ(ItemNames(), (std::vector<std::string>{"interval", "weekly"}));
}

TEST_F(CleanerTick, AfterAPauseAnItemWhoseTimeCameRunsOnceAndTheFirstTickEvaluates) {
    Start(); // 09:05:30 on a Friday
    Interval("five", "5分");
    Dated("missed", "09:08 <2011/8/12>");
    Dated("weekly", "09:17 [金]");
    EXPECT_EQ(Ticks(100), Runs{});
    EXPECT_EQ(cleaner->TickCounter(), 40);

    // Paused from 09:07:10 to 09:17:10: no ticks, while "five" came due at 09:10:30 and again
    // at 09:15:30.
    AdvanceClockForTesting(600);
    EXPECT_EQ(LastRunOf("five"), std::nullopt);
    EXPECT_EQ(cleaner->TickCounter(), 40);
    EXPECT_EQ(cleaner->LastMinuteText(), "07");

    // Tick 101 finds the minute changed: "five" runs once for the time it missed, and counts
    // its next five minutes from there, to 09:22:10, which the forced evaluation of 09:22:30
    // (tick 421) finds.
    EXPECT_EQ(Ticks(321), (Runs{"five@101", "weekly@101", "weekly@121", "five@421"}));
    EXPECT_NE(Node("missed"), nullptr) << "never due again, but kept until a reload";
}

TEST_F(CleanerTick, CleanAllNowRunsEveryItemAndChangesNoSchedule) {
    Restart({2011, 8, 12, 9, 4, 30});
    EXPECT_FALSE(cleaner->TimerForCleaner->isActive());
    Interval("five", "5分");
    Dated("once", "09:30 <2011/8/12>");
    Dated("weekly", "09:30 [月]");
    EXPECT_EQ(Ticks(61), Runs{});
    EXPECT_EQ(cleaner->TickCounter(), 1);

    EXPECT_EQ(WhichRan([this] { cleaner->CleanAllNow(); }),
              (std::vector<std::string>{"five", "once", "weekly"}));
    EXPECT_EQ(ItemNames(), (std::vector<std::string>{"five", "once", "weekly"}));
    EXPECT_EQ(LastRunOf("five"), std::nullopt);
    EXPECT_EQ(cleaner->TickCounter(), 1);
    EXPECT_EQ(Ticks(240), Runs{"five@301"}) << "the countdown was not restarted";
}

TEST_F(CleanerTick, AnErrorInAWalkEndsThatItemsWalkOnlyAndIsSaid) {
    // Nothing the walk calls throws but for want of memory; should it, on the worker thread,
    // that walk ends, which its error log and a notice say, and the cleaning, the tick and the
    // program go on. Balloons are off: a failure is shown all the same.
    ClassSettingData quiet;
    quiet.ShowBaloon = 0;
    Start(quiet);
    Interval("a", "1分");
    Interval("b", "1分");
    EXPECT_EQ(Ticks(60), Runs{});
    fs::create_directory(ItemFolder("a") + "/sub");
    cleaner->BeforeEnteringSubFolderForTesting() = [](const std::string&) {
        throw std::runtime_error("walk failed");
    };
    // Whether "a" got to its marker before its sub-folder is the listing's order.
    const Runs runs = Ticks(1);
    EXPECT_NE(std::find(runs.begin(), runs.end(), "b@61"), runs.end());
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(cleaner->TickCounter(), 1);
    EXPECT_EQ(LastRunOf("a"), SecondOfTick(61)) << "its interval counts from the run all the same";
    EXPECT_NE(
        test::ReadWholeFile(folder / "ErrorLog/a.log").find("\t[DIR] " + ItemFolder("a") + "\r\n"),
        std::string::npos);
    EXPECT_EQ(TakeBalloons(),
              std::vector<QString>{QStringLiteral("エラー|削除処理を中断しました。\na")});
    cleaner->BeforeEnteringSubFolderForTesting() = nullptr;
    EXPECT_EQ(Ticks(60), (Runs{"a@121", "b@121"}));
}

TEST_F(CleanerTick, AfterARestartAnItemWhoseTimeHasPassedRunsOnceAtTheFirstEvaluation) {
    const ClassSettingData settings = WithList({{"hour", "1時間"}});
    Start(settings); // 09:05:30
    EXPECT_EQ(Ticks(3601), Runs{"hour@3601"});

    // The program ends at 10:05:31 and starts again five hours later, over the same data folder.
    cleaner.reset();
    AdvanceClockForTesting(5 * 3600);
    Start(settings);
    ticks = 0;
    // Its first evaluation, the change of minute to 15:06 at tick 30, runs it once for the four
    // runs missed; the next comes an hour after that run.
    EXPECT_EQ(Ticks(3630), (Runs{"hour@30", "hour@3630"}));
}

TEST_F(CleanerTick, AHandOverKeepsTheCountdownOfEveryUnchangedItem) {
    Start(WithList({{"same", "5分"}, {"changed", "5分"}})); // 09:05:30
    EXPECT_EQ(Ticks(200), Runs{});
    // A hand-over that finds the list gone forgets no run times.
    fs::rename(folder / "list.lst", folder / "away.lst");
    cleaner->HandOverList(Cp932FromHostName(folder / "list.lst"));
    EXPECT_TRUE(ItemNames().empty());
    // Saved at 09:08:50 with "changed" now every ten minutes and "new" added.
    const ClassSettingData saved = WithList({{"same", "5分"}, {"changed", "10分"}, {"new", "5分"}});
    cleaner->HandOverList(saved.DefaultList);
    EXPECT_EQ(Ticks(701),
              (Runs{"same@301", "new@511", "same@601", "changed@811", "new@811", "same@901"}));
}

TEST_F(CleanerTick, NextRunsComeFromTheScheduleAndAreAnnouncedWhenTheyChange) {
    Start(WithList({{"five", "5分"}})); // 09:05:30
    int announced = 0;
    QObject::connect(cleaner.get(), &TrayCleaner::NextRunsChanged, [&] { ++announced; });
    const auto at = [](int hour, int minute, int second) {
        return EncodeDateTime({2011, 8, 12, hour, minute, second});
    };
    EXPECT_EQ(cleaner->NextRuns(), (std::map<std::string, TDateTime>{{"five", at(9, 10, 30)}}));
    EXPECT_EQ(cleaner->ScheduleStatus(), Sjis("次回: five 09:10"));

    EXPECT_EQ(Ticks(301), Runs{"five@301"});
    EXPECT_EQ(cleaner->NextRuns(), (std::map<std::string, TDateTime>{{"five", at(9, 15, 30)}}));
    EXPECT_EQ(cleaner->ScheduleStatus(), Sjis("次回: five 09:15"));
    EXPECT_EQ(announced, 1) << "evaluations that ran nothing changed nothing";

    cleaner->PauseCleaning();
    EXPECT_TRUE(cleaner->NextRuns().empty()) << "nothing runs while paused";
    cleaner->ResumeCleaning();
    EXPECT_EQ(announced, 3);
    EXPECT_EQ(cleaner->NextRuns().size(), 1u);
}

} // namespace
} // namespace swh
