// SPDX-License-Identifier: MIT
#include "core/schedule/ItemSchedule.h"

#include "core/schedule/LastRunsFile.h"
#include "support/Sjis.h"
#include "support/TempFolder.h"
#include "system/Clock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sys/stat.h>

namespace swh {
namespace {

using test::Sjis;

// 2011-08-12 00:05:30 UTC: the scenarios count their moments in seconds from here.
constexpr Moment Start = 1313107530;

// Turns a scenario offset in seconds into an absolute timespec after Start. The nanoseconds let a
// test place a tick a fraction of a second early.
std::timespec At(Moment offset, long nanoseconds = 0) {
    return std::timespec{Start + offset, nanoseconds};
}

// Builds an item through ReadItem from a list row whose third column is the interval kind and
// whose fourth is the label. on=false clears Rules.Enabled after reading.
Item Interval(const std::string& name, const char* label, bool on = true) {
    Item item = ReadItem(ListItem{name, "/tmp/" + name, Sjis("間隔指定"), Sjis(label), ""});
    if (!on)
        item.Rules.Enabled = false;
    return item;
}

// The tray as the schedule sees it: loads of a list, evaluations, restarts of the program, over a
// file of run times of its own.
class Scenario {
public:
    // The path names the run-times file. A new ItemSchedule built on the same path reads what an
    // earlier one saved there.
    explicit Scenario(std::string path) : path_(std::move(path)) {
        schedule_ = std::make_unique<ItemSchedule>(path_);
    }

    // Replays a list load in the order the tests use: BeginList names the list, Track registers
    // each item with the load moment as its first counted time, and EndList receives the whole
    // set, so items missing from it can be dropped.
    void Load(Moment at, const std::vector<Item>& items, const std::string& list = "a.lst") {
        now_ = at;
        list_ = list;
        items_ = items;
        schedule_->BeginList(list);
        for (const Item& item : items_)
            schedule_->Track(item, Start + at);
        schedule_->EndList(items_);
    }
    // The program ends, and starts again at `at` with the same list.
    void Restart(Moment at) {
        // Replacing the object discards all state held in memory. Only what was saved to path_
        // survives, which is what a restart must show.
        schedule_ = std::make_unique<ItemSchedule>(path_);
        Load(at, items_, list_);
    }
    // The clock is set to `at`, forward or back.
    void SetClock(Moment at) { now_ = at; }
    // An evaluation every ten seconds up to `until`; "name@offset" for each run.
    void EvaluateUntil(Moment until, std::vector<std::string>& runs) {
        // Starts one tick after the current moment, so the last moment of a previous step is not
        // evaluated twice. Each tick clamps the stored times to the clock before IsDue, so a clock
        // set back is noticed first.
        for (now_ += 10; now_ <= until; now_ += 10) {
            schedule_->ClampToClock(At(now_));
            bool ran = false;
            for (const Item& item : items_) {
                if (!schedule_->IsDue(item, At(now_)))
                    continue;
                runs.push_back(item.Name() + "@" + std::to_string(now_));
                // Recording right after IsDue makes the next interval count from this tick: a
                // five-minute item run at 300 is next due at 600.
                schedule_->RecordRun(item, At(now_));
                ran = true;
            }
            // Saves only on ticks where something ran, so every recorded run is followed by a
            // save.
            if (ran)
                schedule_->SaveIfChanged();
        }
        // The loop exits one tick past until; stepping back leaves now_ at the last evaluated
        // moment, where a later step continues.
        now_ -= 10;
    }
    ItemSchedule& Schedule() { return *schedule_; }

private:
    std::string path_;
    std::unique_ptr<ItemSchedule> schedule_;
    std::string list_;
    std::vector<Item> items_;
    // Seconds after Start; At and Load add Start themselves.
    Moment now_ = 0;
};

TEST(ItemSchedule, IntervalItemsRunWhenTheirIntervalHasPassed) {
    struct Step {
        enum { Load, Restart, SetClock, Evaluate } What;
        Moment At;
        std::vector<Item> Items = {};
        std::string List = "a.lst";
    };
    struct Case {
        const char* Name;
        std::vector<Step> Steps;
        std::vector<std::string> Expected;
    };
    // Trace of the save case: a and b are loaded at 0, then at 200 b becomes ten minutes and c is
    // added. a keeps its countdown and runs at 300. c counts from 200 and runs at 500. b counts
    // from 200 with ten minutes and runs at 800. The "each list" case: a.lst's a counts from 0 and
    // b.lst's from 100, so a runs at 400; reloading a.lst then finds a's time long passed, and it
    // runs at 410.
    const Case cases[] = {
        {"never run: each counts from when it was first loaded",
         {{Step::Load, 0, {Interval("one", "1分"), Interval("five", "5分")}},
          {Step::Evaluate, 300}},
         {"one@60", "one@120", "one@180", "one@240", "one@300", "five@300"}},
        {"a restart long after the interval runs the item once, then counts from that run",
         {{Step::Load, 0, {Interval("hour", "1時間")}},
          {Step::Evaluate, 3600},
          {Step::Restart, 5 * 3600 + 5},
          {Step::Evaluate, 6 * 3600 + 100}},
         {"hour@3600", "hour@18015", "hour@21615"}},
        {"a restart before the interval keeps the countdown",
         {{Step::Load, 0, {Interval("five", "5分")}},
          {Step::Evaluate, 100},
          {Step::Restart, 200},
          {Step::Evaluate, 600}},
         {"five@300", "five@600"}},
        {"a save keeps unchanged items' countdowns; a changed or new item counts from it",
         {{Step::Load, 0, {Interval("a", "5分"), Interval("b", "5分")}},
          {Step::Evaluate, 200},
          {Step::Load, 200, {Interval("a", "5分"), Interval("b", "10分"), Interval("c", "5分")}},
          {Step::Evaluate, 900}},
         {"a@300", "c@500", "a@600", "b@800", "c@800", "a@900"}},
        {"an item taken out and put back counts anew",
         {{Step::Load, 0, {Interval("a", "5分")}},
          {Step::Load, 100, {}},
          {Step::Load, 200, {Interval("a", "5分")}},
          {Step::Evaluate, 600}},
         {"a@500"}},
        {"an item switched off is never due",
         {{Step::Load, 0, {Interval("off", "1分", false)}}, {Step::Evaluate, 600}},
         {}},
        {"switched on again, an item whose time passed runs at once, once",
         {{Step::Load, 0, {Interval("x", "1分", false)}},
          {Step::Evaluate, 300},
          {Step::Load, 300, {Interval("x", "1分")}},
          {Step::Evaluate, 400}},
         {"x@310", "x@370"}},
        {"a restart with the clock set back before the last run counts from the restart",
         {{Step::Load, 0, {Interval("a", "5分")}},
          {Step::Evaluate, 300},
          {Step::Restart, 100},
          {Step::Evaluate, 450}},
         {"a@300", "a@400"}},
        {"the clock set back while running: the next evaluation counts from then",
         {{Step::Load, 0, {Interval("a", "5分")}},
          {Step::Evaluate, 300},
          {Step::SetClock, 100},
          {Step::Evaluate, 450}},
         {"a@300", "a@410"}},
        {"each list keeps its own times",
         {{Step::Load, 0, {Interval("a", "5分")}},
          {Step::Load, 100, {Interval("a", "5分")}, "b.lst"},
          {Step::Evaluate, 400},
          {Step::Load, 400, {Interval("a", "5分")}},
          {Step::Evaluate, 420}},
         {"a@400", "a@410"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        test::TempFolder folder;
        // A fresh folder for each case, so no case reads times saved by another. PathIn takes the
        // folder with its trailing slash.
        Scenario scenario(ItemSchedule::PathIn(folder.Path() + "/"));
        std::vector<std::string> runs;
        for (const Step& step : c.Steps) {
            switch (step.What) {
            case Step::Load:
                scenario.Load(step.At, step.Items, step.List);
                break;
            case Step::Restart:
                // A restart at 18005 finds the hour item's last run at 3600 long passed, so it
                // runs at the first tick, 18015, and next at 21615. A restart at 100 after a run
                // at 300 counts from the restart, so the next run is at 400.
                scenario.Restart(step.At);
                break;
            // Only now_ moves; the schedule notices at the next tick's ClampToClock. After a run
            // at 300 and the clock set to 100, the first tick is 110, and the next five-minute run
            // is 410.
            case Step::SetClock:
                scenario.SetClock(step.At);
                break;
            case Step::Evaluate:
                scenario.EvaluateUntil(step.At, runs);
                break;
            }
        }
        EXPECT_EQ(runs, c.Expected);
        // No case expects a notice, because every read and write of the run-times file succeeds
        // here.
        EXPECT_TRUE(scenario.Schedule().TakeNotices().empty());
    }
}

TEST(ItemSchedule, ATickALittleEarlyCountsAsItsSecond) {
    test::TempFolder folder;
    ItemSchedule schedule(ItemSchedule::PathIn(folder.Path() + "/"));
    const Item one = Interval("one", "1分");
    schedule.Track(one, Start);
    // 0.4 s before the minute is not due, 0.6 s before it is, and the run is recorded as the whole
    // second Start+59.
    EXPECT_FALSE(schedule.IsDue(one, At(59, 400'000'000)));
    ASSERT_TRUE(schedule.IsDue(one, At(59, 600'000'000)));
    schedule.RecordRun(one, At(59, 600'000'000));
    // The pair holds the moment counting began and the last run.
    EXPECT_EQ(schedule.TimesOf(one), (RunTimes{Start, Start + 59}));
    // The next run counts from 59, so 118.6 is early by the same 0.4 s and is accepted too.
    EXPECT_TRUE(schedule.IsDue(one, At(118, 600'000'000))) << "the next, as early, is not put off";
}

// Tracked 100 s before Start: the five-minute item is due at 200. The hour item ran at -50, so it
// is due at 3550. The one-minute item was due at -40, which has passed, so the answer is now. A
// disabled item or an item never tracked has no next run.
TEST(ItemSchedule, TheNextRunComesFromTheSchedule) {
    const auto local = [](Moment offset) { return LocalDateTimeOf(At(offset)); };
    test::TempFolder folder;
    ItemSchedule schedule(ItemSchedule::PathIn(folder.Path() + "/"));
    const Item fresh = Interval("fresh", "5分");
    const Item ran = Interval("ran", "1時間");
    const Item late = Interval("late", "1分");
    const Item off = Interval("off", "1分", false);
    const Item untracked = Interval("untracked", "1分");
    const TDateTime nowLocal = local(0);
    // 2.0/1440 is two minutes as a fraction of a day. The every-day item is compared only to the
    // minute because its text holds no seconds.
    const Item weekly = ReadItem(ListItem{"weekly", "/tmp/w", Sjis("日時指定"),
                                          FormatDateTime("hh:mm", nowLocal + 2.0 / 1440) +
                                              Sjis(" [日][月][火][水][木][金][土]"),
                                          ""});
    for (const Item* item : {&fresh, &ran, &late, &off})
        schedule.Track(*item, Start - 100);
    schedule.RecordRun(ran, At(-50));

    EXPECT_EQ(schedule.NextRun(fresh, At(0)), local(200)) << "five minutes after it was loaded";
    EXPECT_EQ(schedule.NextRun(ran, At(0)), local(3550)) << "an hour after its run";
    EXPECT_EQ(schedule.NextRun(late, At(0)), local(0)) << "passed: the next evaluation runs it";
    EXPECT_EQ(schedule.NextRun(off, At(0)), std::nullopt);
    EXPECT_EQ(schedule.NextRun(untracked, At(0)), std::nullopt);
    const std::optional<TDateTime> weeklyNext = schedule.NextRun(weekly, At(0));
    ASSERT_TRUE(weeklyNext);
    EXPECT_EQ(FormatDateTime("yyyy/mm/dd hh:mm", *weeklyNext),
              FormatDateTime("yyyy/mm/dd hh:mm", nowLocal + 2.0 / 1440));
}

TEST(ItemSchedule, RunTimesOutliveTheProgramAndOtherListsAreKept) {
    test::TempFolder folder;
    const std::string path = ItemSchedule::PathIn(folder.Path() + "/");
    const Item a = Interval("a", "5分");
    const Item b = Interval("b", "5分");
    {
        // The first object puts two lists into one file.
        ItemSchedule schedule(path);
        schedule.BeginList("other.lst");
        schedule.Track(a, Start);
        schedule.EndList({a});
        schedule.BeginList("this.lst");
        schedule.Track(a, Start + 10);
        schedule.Track(b, Start + 10);
        schedule.EndList({a, b});
        schedule.RecordRun(b, At(400));
        schedule.SaveIfChanged();
    }
    ItemSchedule schedule(path);
    schedule.BeginList("this.lst");
    // Times are read back per list: a's first time here is this list's Start+10, not the Start it
    // has in other.lst.
    EXPECT_EQ(schedule.TimesOf(a), (RunTimes{Start + 10, std::nullopt}));
    EXPECT_EQ(schedule.TimesOf(b), (RunTimes{Start + 10, Start + 400}));
    // "b" has left this list: its times go when the file is written, the other list's stay.
    schedule.Track(a, Start + 900);
    schedule.EndList({a});
    // No SaveIfChanged call comes before this read, so the contents show that EndList itself wrote
    // the file.
    LastRunsContents kept;
    ASSERT_TRUE(ReadLastRunsFile(path, kept));
    EXPECT_EQ(kept.Record.at("this.lst").size(), 1u);
    EXPECT_EQ(kept.Record.at("this.lst").count(ItemKey::Of(a.Stored)), 1u);
    EXPECT_EQ(kept.Record.at("other.lst").at(ItemKey::Of(a.Stored)),
              (RunTimes{Start, std::nullopt}));
    EXPECT_TRUE(schedule.TakeNotices().empty());
}

TEST(ItemSchedule, AFailedWriteIsSaidOnceUntilAWriteWorksAgain) {
    test::TempFolder folder;
    const std::string data = folder / "data";
    ItemSchedule schedule(ItemSchedule::PathIn(data + "/"));
    const Item a = Interval("a", "1分");
    schedule.Track(a, Start);
    // No BeginList was called, so the item sits under the list name "". EndList tries to write,
    // fails, and leaves a single notice.
    schedule.EndList({a}); // no folder to write into
    ASSERT_EQ(schedule.TakeNotices().size(), 1u);
    schedule.RecordRun(a, At(60));
    schedule.SaveIfChanged();
    EXPECT_TRUE(schedule.TakeNotices().empty()) << "not at every run";

    // With the folder back, the next save works and no notice is given.
    std::filesystem::create_directory(data);
    schedule.RecordRun(a, At(120));
    schedule.SaveIfChanged();
    EXPECT_TRUE(schedule.TakeNotices().empty());
    LastRunsContents written;
    ASSERT_TRUE(ReadLastRunsFile(schedule.Path(), written));
    EXPECT_EQ(written.Record.at("").at(ItemKey::Of(a.Stored)), (RunTimes{Start, Start + 120}));

    std::filesystem::remove_all(data);
    schedule.RecordRun(a, At(180));
    schedule.SaveIfChanged();
    // Removing the folder makes writes fail again, and after a successful write this failure is
    // reported once more.
    EXPECT_EQ(schedule.TakeNotices().size(), 1u) << "a new failure after a write that worked";
}

TEST(ItemSchedule, AFileThatCannotBeReadIsSaidAndNeverWrittenOver) {
    test::TempFolder folder;
    const std::string path = ItemSchedule::PathIn(folder.Path() + "/");
    // A FIFO stands where the file should be. The constructor gives one notice, and EndList never
    // replaces it with a regular file.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    ItemSchedule schedule(path);
    EXPECT_EQ(schedule.TakeNotices().size(), 1u);
    const Item a = Interval("a", "1分");
    schedule.Track(a, Start);
    schedule.EndList({a});
    // With no times read, a counts from its Track at Start, so it is due at 60.
    EXPECT_TRUE(schedule.IsDue(a, At(60))) << "the items still run, counted from now";
    EXPECT_TRUE(std::filesystem::is_fifo(path));
    EXPECT_TRUE(schedule.TakeNotices().empty());
}

TEST(ItemSchedule, BrokenLinesAreSaidOnceAndTheRestIsUsed) {
    test::TempFolder folder;
    const std::string path = ItemSchedule::PathIn(folder.Path() + "/");
    const Item a = Interval("a", "1分");
    RunRecord record;
    record["a.lst"][ItemKey::Of(a.Stored)] = RunTimes{Start, Start + 30};
    // A valid record followed by a line whose fields are not a pair of times.
    test::WriteWholeFile(path, FormatLastRuns(record) + "a.lst\tcut short\n");
    ItemSchedule schedule(path);
    // One notice for the broken line; the valid entry is still used below.
    EXPECT_EQ(schedule.TakeNotices().size(), 1u);
    schedule.BeginList("a.lst");
    EXPECT_EQ(schedule.TimesOf(a), (RunTimes{Start, Start + 30}));
}

} // namespace
} // namespace swh
