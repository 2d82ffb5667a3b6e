// SPDX-License-Identifier: MIT
#include "core/cleaning/EngineTexts.h"
#include "core/list/ListFile.h"
#include "core/schedule/ItemSchedule.h"
#include "gui/qt/QtText.h"
#include "support/CleanerFixture.h"
#include "system/HostPath.h"

#include <QTimer>
#include <filesystem>

namespace swh {
namespace {

using test::Sjis;

// Adds list helpers to the cleaner fixture; the balloon helpers join title and text with "|" so
// that one string comparison checks both halves.
class CleanerItems : public test::CleanerFixture {
protected:
    // Writes a list file and names it as the default list.
    ClassSettingData WithList(const std::vector<ListItem>& items, ClassSettingData s = {}) {
        // A failed write fails the test but still returns the settings. DefaultList holds the path
        // in the form Cp932FromHostName gives.
        EXPECT_TRUE(WriteListFile(folder / "list.lst", items));
        s.DefaultList = Cp932FromHostName(folder / "list.lst");
        return s;
    }
    // The folder defaults to an absolute path, because a relative or empty folder makes the item
    // invalid, as the line checks below show.
    ListItem Interval(const char* name, const char* label, std::string folderPath = "/tmp/x") {
        return ListItem{name, folderPath, Sjis("間隔指定"), Sjis(label), ""};
    }
    ListItem Dated(const char* name, const char* text) {
        return ListItem{name, "/tmp/x", Sjis("日時指定"), Sjis(text), ""};
    }
    // With nothing shown, this reads "|", which is what the cases expect when there is no warning.
    std::string LastBalloon() { return cleaner->Notice.InfoTitle + "|" + cleaner->Notice.Info; }
    static std::string Expect(const std::string& title, const std::string& text) {
        return title + "|" + text;
    }
};

TEST_F(CleanerItems, StartUpWarningsAndTheTimer) {
    struct Case {
        const char* Name;
        bool WriteList;
        std::vector<ListItem> Items;
        std::string Warning; // empty: none
        bool TimerOn;
        std::string NextRun = ""; // the tip's second line
    };
    const Case cases[] = {
        {"no default list", false, {}, Expect(texts::Attention(), texts::ListUnreadable()), false},
        {"list without items",
         true,
         {},
         Expect(texts::Attention(), texts::ListWithoutItems()),
         false},
        {"only invalid items still start the timer",
         true,
         {Interval("a", "2分")},
         Expect(texts::Error(), texts::InvalidItem()),
         true},
        {"valid items", true, {Interval("a", "1分")}, "", true, Sjis("次回: a 09:06")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case runs with balloons on and off: a warning reaches the notice only when
        // ShowBaloon is set, while the timer and the tip are the same either way.
        for (const std::uint8_t showBaloon : {std::uint8_t{1}, std::uint8_t{0}}) {
            ClassSettingData s;
            if (c.WriteList)
                s = WithList(c.Items);
            s.ShowBaloon = showBaloon;
            Start(s);
            EXPECT_EQ(cleaner->TimerForCleaner->isActive(), c.TimerOn);
            const bool shown = showBaloon && !c.Warning.empty();
            EXPECT_EQ(LastBalloon(), shown ? c.Warning : "|");
            EXPECT_EQ(TakeBalloons().size(), shown ? 1u : 0u);
            EXPECT_EQ(cleaner->Notice.Tip,
                      "Sorrelwickhaven" + (c.NextRun.empty() ? "" : "\n" + c.NextRun));
            // The cleaner is dropped at the end of each pass so that the next Start builds a new
            // one from these settings.
            cleaner.reset();
        }
    }
    // No start-up case opens a message box; these problems come only as balloons.
    EXPECT_TRUE(boxes.empty());
}

TEST_F(CleanerItems, AListTooLargeToLoadIsRefusedWholeWithOneBalloonNamingIt) {
    ClassSettingData s = WithList({Interval("a", "1分")});
    // One byte over MaxListFileBytes is the smallest size that must be refused, and the item
    // written before it is then not loaded at all.
    std::filesystem::resize_file(folder / "list.lst", MaxListFileBytes + 1);
    Start(s);
    EXPECT_TRUE(ItemNames().empty());
    EXPECT_FALSE(cleaner->TimerForCleaner->isActive());
    // The balloon ends with the list's path, and the whole text is compared after the CP932
    // conversion the captured balloons use.
    EXPECT_EQ(TakeBalloons(), std::vector<QString>{QStringFromCp932(
                                  Expect(texts::Error(), texts::ListTooLarge() + s.DefaultList))});
}

TEST_F(CleanerItems, LeftoversOfAKilledSaveGoAtTheStart) {
    const ClassSettingData s = WithList({Interval("a", "1分")});
    // Files with these names beside the settings and the list go at Start, while the real list
    // still loads.
    for (const char* name : {".setting.ini.k1ll3d", ".list.lst.k1ll3d"})
        test::WriteWholeFile(folder / name, "half");
    Start(s);
    EXPECT_FALSE(PathExists(folder / ".setting.ini.k1ll3d"));
    EXPECT_FALSE(PathExists(folder / ".list.lst.k1ll3d"));
    EXPECT_EQ(ItemNames(), std::vector<std::string>{"a"});
}

TEST_F(CleanerItems, RunTimesThatCannotBeReadAreSaidOnceWhateverTheBalloonSetting) {
    ClassSettingData s = WithList({Interval("a", "1分")});
    s.ShowBaloon = 0;
    // A directory in place of the schedule's file makes the run times unreadable. With ShowBaloon
    // 0, the error still comes as exactly one balloon.
    std::filesystem::create_directory(ItemSchedule::PathIn(folder.Path() + "/"));
    Start(s);
    const std::vector<QString> shown = TakeBalloons();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("エラー|実行時刻の記録を読み込めません")))
        << shown[0].toStdString();
    EXPECT_EQ(ItemNames(), std::vector<std::string>{"a"}) << "the list is loaded all the same";
    EXPECT_TRUE(cleaner->TimerForCleaner->isActive());
}

TEST_F(CleanerItems, EachLineIsCheckedAndWarnedAbout) {
    Start();
    struct Case {
        const char* Name;
        ListItem Line;
        std::string Warning; // empty: the line becomes a node
    };
    const std::string invalid = Expect(texts::Error(), texts::InvalidItem());
    const std::string past = Expect(texts::Attention(), texts::DueDatePassed());
    const Case cases[] = {
        {"interval", Interval("i", "12時間"), ""},
        {"label outside the table", Interval("i", "2分"), invalid},
        {"label with a blank", Interval("i", "1分 "), invalid},
        {"future date", Dated("d", "09:06 <2011/8/12>"), ""},
        {"the current minute is past", Dated("d", "09:05 <2011/8/12>"), past},
        {"past date with weekdays is dropped too", Dated("d", "09:06 <2011/8/11>[月]"), past},
        {"weekdays", Dated("w", "23:30 [月][金]"), ""},
        {"neither date nor weekdays", Dated("d", "09:06"), invalid},
        {"unknown kind", ListItem{"k", "/tmp", "kind", Sjis("1分"), ""}, invalid},
        {"empty fields", ListItem{}, invalid},
        {"relative folder", Interval("r", "1分", "tmp/x"), invalid},
        {"empty folder", Interval("e", "1分", ""), invalid},
        {"folder with a NUL byte", Interval("n", "1分", std::string("/tmp\0/x", 7)), invalid},
        // Read with a replacement character, it would name another folder.
        {"folder that CP932 cannot hold exactly", Interval("c", "1分", "/tmp/x\x81"), invalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Title, text and items are cleared for each case, so each case sees only its own warning
        // and node count.
        cleaner->Notice.InfoTitle.clear();
        cleaner->Notice.Info.clear();
        cleaner->ClearItemList();
        cleaner->AddItemFromLine(c.Line);
        EXPECT_EQ(LastBalloon(), c.Warning.empty() ? "|" : c.Warning);
        EXPECT_EQ(ItemNames().size(), c.Warning.empty() ? 1u : 0u);
    }
}

TEST_F(CleanerItems, EveryBalloonShowsItsOwnTitleAndText) {
    Start();
    TakeBalloons();
    // A text seen before beside texts never seen, on either side: the conversion keeps a few
    // recent texts, and a new one must never overwrite the other half of its own balloon.
    std::vector<std::pair<std::string, std::string>> asked;
    for (int i = 0; i < 6; ++i)
        asked.push_back({"title " + std::to_string(i), "same"});
    for (int i = 0; i < 6; ++i)
        asked.push_back({"same", "text " + std::to_string(i)});
    for (const auto& [title, text] : asked) {
        // Each call must yield exactly one balloon carrying both of its halves.
        cleaner->ShowBalloonMessage(title, text);
        EXPECT_EQ(TakeBalloons(), std::vector<QString>{QString::fromStdString(title + "|" + text)});
    }
}

TEST_F(CleanerItems, ItemsCarryTheirSchedule) {
    Start();
    cleaner->AddItemFromLine(Interval("i", "5分"));
    cleaner->AddItemFromLine(Dated("both", "09:10 <2011/8/13>[月]"));
    cleaner->AddItemFromLine(ListItem{"x", "/t", Sjis("間隔指定"), Sjis("1時間"), "a,b;c"});
    ASSERT_EQ(cleaner->Items().size(), 3u);
    const Item& first = cleaner->Items()[0];
    // "5分" gives 5 × 60 = 300 seconds.
    EXPECT_EQ(first.IntervalSeconds, 300u);
    // An interval item has run times from the moment it was added and no last run yet.
    EXPECT_EQ(cleaner->Schedule().TimesOf(first), (RunTimes{NowMoment().tv_sec, std::nullopt}))
        << "it counts from its load";
    const Item& both = cleaner->Items()[1];
    // An item with a date and weekdays keeps no run times in the schedule; Due and Weekly carry
    // its timing.
    EXPECT_EQ(cleaner->Schedule().TimesOf(both), std::nullopt) << "the clock times it";
    ASSERT_TRUE(both.Due.has_value());
    // Due is the encoded value of the line's date and time, to the second.
    EXPECT_DOUBLE_EQ(*both.Due, EncodeDateTime({2011, 8, 13, 9, 10, 0}));
    EXPECT_TRUE(both.Weekly);
    // Stored keeps the line's time text as read, and the third item's Exclusions field stays
    // unchanged.
    EXPECT_EQ(both.Stored.DeleteTime, Sjis("09:10 <2011/8/13>[月]"));
    EXPECT_EQ(cleaner->Items()[2].Stored.Exclusions, "a,b;c");
}

TEST_F(CleanerItems, UnreadableDateStopsTheLoadAndReachesTheErrorDisplay) {
    const auto s = WithList(
        {Interval("before", "1分"), Dated("bad", "09:10 <2011/13/45>"), Interval("after", "1分")});
    Start(s);
    // The bad date stops the load: one box names the text it could not read, the item before it
    // stays, the one after is never added, and the timer stays off.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].Text.indexOf("2011/13/45"), -1);
    EXPECT_EQ(ItemNames(), std::vector<std::string>{"before"});
    EXPECT_FALSE(cleaner->TimerForCleaner->isActive());
    EXPECT_EQ(cleaner->Notice.Tip, "Sorrelwickhaven") << "the icon was added first";
}

} // namespace
} // namespace swh
