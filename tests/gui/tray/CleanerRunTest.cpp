// SPDX-License-Identifier: MIT
#include "core/cleaning/EngineTexts.h"
#include "core/list/ListFile.h"
#include "gui/qt/TerminationSignals.h"
#include "support/CleanerFixture.h"
#include "support/EditorFixture.h"
#include "support/WalkGate.h"
#include "system/HostPath.h"

#include <QTimer>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace swh {
namespace {

namespace fs = std::filesystem;
using test::Sjis;

// The cleaning runs on a worker thread; the form stays free, and what must not overlap a
// cleaning waits for its end.
class CleanerRun : public test::CleanerFixture {
protected:
    void TearDown() override {
        SetTerminationRequestedForTesting(false);
        CleanerFixture::TearDown();
    }
    // An item "name" over a folder of its own holding `files` (a trailing "/" makes a folder).
    void AddItem(const std::string& name, std::initializer_list<std::string> files) {
        const std::string target = folder / ("items/" + name);
        fs::create_directories(target);
        for (const std::string& file : files) {
            if (file.back() == '/')
                fs::create_directories(target + "/" + file);
            else
                test::WriteWholeFile(target + "/" + file, "x");
        }
        cleaner->AddItemFromLine(
            ListItem{name, Cp932FromHostName(target), Sjis("間隔指定"), Sjis("1時間"), ""});
    }
    bool Exists(const std::string& pathBelowItems) {
        return fs::exists(folder / ("items/" + pathBelowItems));
    }
};

TEST_F(CleanerRun, WhatComesDuringACleaningWaitsForItsEndInTheOrderItCame) {
    Start();
    AddItem("a", {"held/", "held/x.txt"});
    AddItem("b", {"b.txt"});
    ASSERT_TRUE(
        WriteListFile(folder / "next.lst", {{"c", "/tmp/x", Sjis("間隔指定"), Sjis("1分"), ""}}));
    cleaner->StartClick();
    const int counter = cleaner->TickCounter();
    {
        test::WalkGate gate(*cleaner, "held");
        cleaner->CleanAllNow(); // "a" first, held; "b" after it
        gate.WaitUntilHeld();
        ASSERT_TRUE(cleaner->IsCleaning());

        cleaner->CleanAllNow();
        for (int tick = 0; tick < 3; ++tick)
            cleaner->TimerForCleanerTimer();
        cleaner->HandOverList(Cp932FromHostName(folder / "next.lst"));
        QCoreApplication::processEvents();
        EXPECT_TRUE(Exists("b/b.txt")) << "run-now does not start a second cleaning";
        EXPECT_EQ(cleaner->TickCounter(), counter) << "the ticks wait";
        EXPECT_EQ(ItemNames(), (std::vector<std::string>{"a", "b"})) << "the list is not reloaded";
    }
    // The gate's end released the walk and waited for it and for all that waited.
    EXPECT_FALSE(Exists("a/held"));
    EXPECT_FALSE(Exists("b/b.txt")) << "run-now came before the hand-over, over the old items";
    EXPECT_EQ(cleaner->TickCounter(), counter + 1) << "three ticks, one evaluation";
    EXPECT_EQ(ItemNames(), std::vector<std::string>{"c"});
    EXPECT_FALSE(cleaner->IsCleaning());
}

TEST_F(CleanerRun, BalloonsAndTheTipFollowACleaningFromTheGuiThread) {
    Start();
    AddItem("a", {"one.txt", "two.txt", "held/"});
    TakeBalloons();
    test::WalkGate gate(*cleaner, "held");
    cleaner->CleanAllNow();
    gate.WaitUntilHeld();
    // How many files went before the walk reached the gate is the listing's order.
    const int gone = (Exists("a/one.txt") ? 0 : 1) + (Exists("a/two.txt") ? 0 : 1);
    cleaner->UpdateTip();
    EXPECT_EQ(cleaner->Notice.Tip,
              "Sorrelwickhaven\n" + Sjis("削除中: a ") + std::to_string(gone) + Sjis("件"));
    gate.Release();
    cleaner->WaitForCleaning();
    EXPECT_EQ(cleaner->Notice.InfoTitle, texts::Confirmation());
    EXPECT_EQ(cleaner->Notice.Info, texts::Deleted());
    EXPECT_EQ(TakeBalloons(), std::vector<QString>{"確認|削除を実行しました。"})
        << "only the newest balloon is shown";
    EXPECT_EQ(cleaner->Notice.Tip, "Sorrelwickhaven\n" + Sjis("前回: a 09:05 2件 2 B"))
        << "no timer, no next run; what the run did";
}

// A run of several items says what all of them did: the newest alone would often say "0件 0 B".
TEST_F(CleanerRun, TheTipGivesARunOfSeveralItemsAsAWhole) {
    Start();
    AddItem("a", {"one.txt", "two.txt"});
    AddItem("b", {"three.txt"});
    AddItem("c", {});
    cleaner->CleanAllNow();
    cleaner->WaitForCleaning();
    EXPECT_EQ(cleaner->LastRunText(), Sjis("前回: 3 アイテム 09:05 3件 3 B"));
}

TEST_F(CleanerRun, ExitDuringACleaningStopsItAtTheNextEntry) {
    Start();
    AddItem("a", {"held/", "held/inner.txt"});
    AddItem("b", {"b.txt"});
    bool closed = false;
    QObject::connect(cleaner.get(), &TrayCleaner::Closed, [&] { closed = true; });
    test::WalkGate gate(*cleaner, "held");
    cleaner->CleanAllNow();
    gate.WaitUntilHeld();
    cleaner->close();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(cleaner->IsCleaning());
    EXPECT_TRUE(Exists("a/held/inner.txt")) << "the walk stopped where it stood";
    EXPECT_TRUE(Exists("b/b.txt")) << "the items after it were not begun";
}

TEST_F(CleanerRun, ATerminationRequestStopsTheWalkAtTheNextEntry) {
    Start();
    AddItem("a", {"held/", "held/inner.txt"});
    test::WalkGate gate(*cleaner, "held");
    cleaner->CleanAllNow();
    gate.WaitUntilHeld();
    SetTerminationRequestedForTesting(true);
    gate.Release();
    cleaner->WaitForCleaning();
    EXPECT_TRUE(Exists("a/held/inner.txt"));
}

TEST_F(CleanerRun, PauseDuringACleaningLetsItFinishAndDropsTheWaitingTick) {
    Start();
    AddItem("a", {"held/", "held/inner.txt"});
    cleaner->StartClick();
    const int counter = cleaner->TickCounter();
    {
        test::WalkGate gate(*cleaner, "held");
        cleaner->CleanAllNow();
        gate.WaitUntilHeld();
        cleaner->TimerForCleanerTimer();
        cleaner->StopClick();
        EXPECT_FALSE(cleaner->TimerForCleaner->isActive());
    }
    EXPECT_FALSE(Exists("a/held")) << "the cleaning in progress finished";
    EXPECT_EQ(cleaner->TickCounter(), counter) << "the tick went with the timer";
}

// setting.ini there but unreadable (made by another user, a failing disk): the defaults in its
// place would delete for good what the user sends to the trash, so nothing is cleaned, it is
// said once, and the cleaning goes on once the file can be read.
TEST_F(CleanerRun, NothingIsCleanedWhileSettingIniCannotBeRead) {
    const std::string settings = folder / "setting.ini";
    ASSERT_EQ(::mkfifo(settings.c_str(), 0600), 0);
    cleaner = std::make_unique<TrayCleaner>();
    EXPECT_FALSE(cleaner->SettingsWereRead());
    EXPECT_EQ(cleaner->Notice.Info.rfind(Sjis("設定ファイルを読み込めません（"), 0), 0u)
        << cleaner->Notice.Info;
    AddItem("a", {"f"});
    cleaner->Notice.Info.clear();
    cleaner->CleanAllNow();
    cleaner->WaitForCleaning();
    EXPECT_TRUE(Exists("a/f"));
    EXPECT_TRUE(cleaner->Notice.Info.empty()) << "said once, not at every run";

    ASSERT_EQ(::unlink(settings.c_str()), 0);
    ASSERT_TRUE(WriteSettings(settings, ClassSettingData{}));
    cleaner->CleanAllNow();
    cleaner->WaitForCleaning();
    EXPECT_TRUE(cleaner->SettingsWereRead());
    EXPECT_FALSE(Exists("a/f"));
}

// The list's own rules: an item switched off is passed over by run-now of all items and cleaned by
// its own; while the rules file cannot be read nothing is cleaned (the trash an item chose would
// become a delete for good), said once, and the first run after it reads again has the rules.
TEST_F(CleanerRun, RulesBesideTheListSwitchItemsOffAndUnreadRulesHoldEveryRun) {
    const std::string list = folder / "list.lst";
    ClassSettingData settings;
    settings.DefaultList = list;
    std::vector<ListItem> items;
    for (const char* name : {"on", "off"}) {
        const std::string target = folder / ("items/" + std::string(name));
        fs::create_directories(target);
        test::WriteWholeFile(target + "/f", "x");
        items.push_back({name, Cp932FromHostName(target), Sjis("間隔指定"), Sjis("1時間"), ""});
    }
    ASSERT_TRUE(WriteListFile(list, items));
    test::WriteWholeFile(list + ".rules", "[off]\nEnabled=0\n");
    Start(settings);
    cleaner->CleanAllNow();
    cleaner->WaitForCleaning();
    EXPECT_FALSE(Exists("on/f"));
    EXPECT_TRUE(Exists("off/f")) << "switched off: passed over by run-now of all items";
    ASSERT_TRUE(cleaner->CleanNamedItemNow("off"));
    cleaner->WaitForCleaning();
    EXPECT_FALSE(Exists("off/f")) << "its own run-now cleans it";

    test::WriteWholeFile(folder / "items/on/f", "x");
    ASSERT_EQ(::unlink((list + ".rules").c_str()), 0);
    ASSERT_EQ(::mkfifo((list + ".rules").c_str(), 0600), 0);
    cleaner->HandOverList(list);
    cleaner->Notice.Info.clear();
    for (int run = 0; run < 2; ++run) {
        cleaner->CleanAllNow();
        cleaner->WaitForCleaning();
        EXPECT_TRUE(Exists("on/f")) << "run " << run;
        EXPECT_EQ(cleaner->Notice.Info.rfind(Sjis("ルールファイルを読み込めません（"), 0),
                  run == 0 ? 0u : std::string::npos)
            << "said once: " << cleaner->Notice.Info;
        cleaner->Notice.Info.clear();
    }
    ASSERT_EQ(::unlink((list + ".rules").c_str()), 0);
    test::WriteWholeFile(list + ".rules", "[on]\nEnabled=0\n");
    ASSERT_TRUE(cleaner->CleanNamedItemNow("on"));
    cleaner->WaitForCleaning();
    EXPECT_FALSE(Exists("on/f"));
    EXPECT_FALSE(cleaner->Items().front().Rules.IsEnabled()) << "the rules read again are used";
}

// What the last runs say, in the tip and in each item's row, beside the list editor.
class CleanerRunBesideTheEditor : public test::EditorFixture {};

TEST_F(CleanerRunBesideTheEditor, AFolderNotThereIsSaidByItsRunAndOneUnreadableByANoticeToo) {
    const std::string file = folder / "a-file";
    test::WriteWholeFile(file, "x");
    ClassSettingData settings;
    settings.ShowBaloon = 0; // a failure is shown all the same
    settings.DefaultList = folder / "list.lst";
    ASSERT_TRUE(WriteListFile(
        settings.DefaultList,
        {{"gone", Cp932FromHostName(folder / "gone"), Sjis("間隔指定"), Sjis("1分"), ""},
         {"file", Cp932FromHostName(file), Sjis("間隔指定"), Sjis("1分"), ""}}));
    Start(settings);
    QObject::connect(cleaner.get(), &TrayCleaner::LastRunChanged, editor.get(),
                     &ListEditorWindow::ShowLastRun);

    cleaner->CleanNamedItemNow("gone");
    cleaner->WaitForCleaning();
    EXPECT_EQ(cleaner->Notice.Tip,
              "Sorrelwickhaven\n" +
                  Sjis("次回: gone 09:06\n前回: gone 09:05 フォルダが見つかりません"));
    EXPECT_TRUE(cleaner->Notice.Info.empty()) << "not a notice at every minute it is due";

    cleaner->CleanNamedItemNow("file");
    cleaner->WaitForCleaning();
    EXPECT_EQ(cleaner->Notice.Info,
              Sjis("フォルダを読み込めません（パスの途中にフォルダではないものがあります）。\n") +
                  Cp932FromHostName(file));
    const auto tip = [&](int row) {
        return editor->StringGridItemList->model()->index(row, 1).data(Qt::ToolTipRole);
    };
    EXPECT_EQ(tip(0), QStringLiteral("次回: 2011/08/12 09:06\n"
                                     "前回: gone 09:05 フォルダが見つかりません"));
    EXPECT_EQ(tip(1),
              QStringLiteral("次回: 2011/08/12 09:06\n"
                             "前回: file 09:05 パスの途中にフォルダではないものがあります"));
}

} // namespace
} // namespace swh
