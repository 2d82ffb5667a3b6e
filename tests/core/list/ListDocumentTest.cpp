// SPDX-License-Identifier: MIT
#include "core/list/ListDocument.h"
#include "core/cleaning/CleaningSettings.h"

#include "support/Sjis.h"
#include "support/TempFolder.h"
#include "system/AtomicFile.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace swh {
namespace {

using test::Sjis;

// Builds an entry with its name, kind and time passed through Sjis, and its folder "/tmp/" + name
// left unconverted. The exclusions are empty, and the rules default to an empty ItemRules unless
// one is given.
ListEntry Entry(const std::string& name, ItemRules rules = {}) {
    return {ListItem{Sjis(name), "/tmp/" + name, Sjis("間隔指定"), Sjis("1時間"), ""}, rules};
}

TEST(RulesFile, ReadsValuesAndNamesEachLineItCannotRead) {
    const RulesFileContents read = ParseRulesText("\xEF\xBB\xBF# kept by hand\n"
                                                  "Enabled=0\n"
                                                  "[ダウンロード]\r\n"
                                                  "KeepNewer=30日\n"
                                                  "MoveToTrash=1\n"
                                                  "KeepUnder = 2gb\n"
                                                  "Colour=red\n"
                                                  "KeepNewer=400日\n"
                                                  "\n"
                                                  "[cache]\n"
                                                  "KeepNewer=0\n"
                                                  "Enabled=0\n"
                                                  "KeepUnder=0MB\n"
                                                  "[broken\n"
                                                  "MoveToTrash=1\n");
    ASSERT_EQ(read.ByName.size(), 2u);
    const ItemRules& downloads = read.ByName.at(Sjis("ダウンロード"));
    EXPECT_EQ(downloads.KeepNewerMinutes, 30 * 24 * 60); // the unreadable value does not replace it
    EXPECT_EQ(downloads.MoveToTrash, true);
    // "KeepUnder = 2gb" is read despite the spaces around '=' and the lowercase unit.
    EXPECT_EQ(downloads.KeepUnderBytes, 2 * BytesPerGigabyte);
    EXPECT_FALSE(downloads.Enabled);
    const ItemRules& cache = read.ByName.at("cache");
    // A zero is kept as the item's own "none", not read as an absent rule.
    EXPECT_EQ(cache.KeepNewerMinutes, 0);
    EXPECT_EQ(cache.Enabled, false);
    EXPECT_FALSE(cache.KeepUnderBytes);
    EXPECT_FALSE(cache.MoveToTrash); // the line after an unreadable section header is no one's
    // Each problem carries its line number and the line's text without the line ending.
    const std::vector<RulesProblem> expected = {{2, "Enabled=0"},       {7, "Colour=red"},
                                                {8, "KeepNewer=400日"}, {13, "KeepUnder=0MB"},
                                                {14, "[broken"},        {15, "MoveToTrash=1"}};
    EXPECT_EQ(read.Problems, expected);
}

// Each value must come back unchanged through its text form, including 1536 MB, which is not a
// whole gigabyte. The refused inputs cover a missing number, a negative value, 366 days, no unit,
// an unknown unit, a fraction, zero, KB, and digits that overflow 64 bits.
TEST(RulesFile, ValuesRoundTripAtTheirLimits) {
    for (const int minutes : {0, 1, 90, 120, 24 * 60, MaxKeepNewerMinutes})
        EXPECT_EQ(ParseAgeRule(AgeRuleText(minutes)), minutes) << minutes;
    for (const std::uint64_t bytes :
         {BytesPerMegabyte, 1536 * BytesPerMegabyte, 2 * BytesPerGigabyte, MaxKeepUnderBytes})
        EXPECT_EQ(ParseSizeRule(SizeRuleText(bytes)), bytes) << bytes;
    for (const char* refused : {"", "日", "-1日", "366日", "5", "5 years", "1.5時間"})
        EXPECT_FALSE(ParseAgeRule(refused)) << refused;
    for (const char* refused : {"", "0GB", "GB", "1000000GB", "5KB", "5", "99999999999999999999MB"})
        EXPECT_FALSE(ParseSizeRule(refused)) << refused;
}

// The options give every item its rule; a rule of the item's own replaces that one alone.
TEST(RulesFile, AnItemsOwnRuleReplacesTheOptionsChoiceAndNoOther) {
    // The options give 60 minutes and trash, with no size cap; a Cap of 0 in the cases below
    // stands for no cap.
    CleaningSettings options;
    options.KeepNewerMinutes = 60;
    options.Walk.MoveToTrash = true;
    struct Case {
        const char* Rules;
        int KeepNewer;
        bool Trash;
        std::uint64_t Cap;
    };
    // In the broken case, "soon" leaves the options' 60 minutes in place, while the next line's
    // MoveToTrash=0 still applies.
    const Case cases[] = {
        {"", 60, true, 0},                  // no section: the options
        {"[a]\nKeepNewer=0\n", 0, true, 0}, // its own "none" wins over the options
        {"[a]\nMoveToTrash=0\nKeepUnder=5MB\n", 60, false, 5 * BytesPerMegabyte},
        {"[a]\nKeepNewer=soon\nMoveToTrash=0\n", 60, false, 0}, // a broken line: the options
        {"[b]\nKeepNewer=1分\n", 60, true, 0},                  // another item's section
    };
    for (const Case& c : cases) {
        const RulesFileContents read = ParseRulesText(c.Rules);
        const auto found = read.ByName.find("a");
        // With no section for "a", an empty ItemRules leaves every choice to the options.
        const CleaningSettings item =
            options.ForItem(found == read.ByName.end() ? ItemRules{} : found->second);
        EXPECT_EQ(item.KeepNewerMinutes, c.KeepNewer) << c.Rules;
        EXPECT_EQ(item.Walk.MoveToTrash, c.Trash) << c.Rules;
        EXPECT_EQ(item.KeepUnderBytes, c.Cap) << c.Rules;
    }
}

// The rules file's path is the list's path with ".rules" appended.
class ListDocumentTest : public ::testing::Test {
protected:
    test::TempFolder folder;
    std::string list = folder / "downloads.lst";
    std::string rules = folder / "downloads.lst.rules";
};

// The list file must equal the text of the stored items alone, so rules never enter it. Only the
// item with rules of its own gets a section, written as KeepNewer, MoveToTrash, Enabled,
// KeepUnder. 30 days is written as 30日 and 2 GB as 2GB.
TEST_F(ListDocumentTest, RulesLiveBesideTheListWhichStaysAsItWas) {
    ItemRules own;
    own.KeepNewerMinutes = 30 * 24 * 60;
    own.MoveToTrash = true;
    own.Enabled = true;
    own.KeepUnderBytes = 2 * BytesPerGigabyte;
    const std::vector<ListEntry> entries = {Entry("ダウンロード", own), Entry("plain")};
    ASSERT_TRUE(SaveList(list, entries));
    EXPECT_EQ(test::ReadWholeFile(list), ListFileText(StoredItems(entries)));
    EXPECT_EQ(test::ReadWholeFile(rules), "[ダウンロード]\nKeepNewer=30日\nMoveToTrash=1\n"
                                          "Enabled=1\nKeepUnder=2GB\n");
    const LoadedList loaded = LoadList(list);
    EXPECT_EQ(loaded.Entries, entries);
    EXPECT_FALSE(loaded.RulesHaveProblems());
}

// A first save with no rules makes no file. Once a rules file exists, a save without rules leaves
// it empty rather than removing it.
TEST_F(ListDocumentTest, NoRulesMakeNoFileAndRulesGoneEmptyIt) {
    ASSERT_TRUE(SaveList(list, {Entry("a")}));
    EXPECT_FALSE(std::filesystem::exists(rules));
    ItemRules off;
    off.Enabled = false;
    ASSERT_TRUE(SaveList(list, {Entry("a", off)}));
    ASSERT_TRUE(SaveList(list, {Entry("a")}));
    EXPECT_EQ(test::ReadWholeFile(rules), "");
    EXPECT_TRUE(LoadList(list).Entries.front().Rules.FollowsOptions());
}

TEST_F(ListDocumentTest, SectionsOfItemsGoneAreDroppedAtTheNextSave) {
    test::WriteWholeFile(rules, "[gone]\nEnabled=0\n[a]\nKeepUnder=1GB\nbad line\n");
    ASSERT_TRUE(WriteListFile(list, {Entry("a").Stored}));
    const LoadedList loaded = LoadList(list);
    ASSERT_EQ(loaded.Entries.size(), 1u);
    EXPECT_EQ(loaded.Entries[0].Rules.KeepUnderBytes, BytesPerGigabyte);
    EXPECT_EQ(loaded.RulesProblems, (std::vector<RulesProblem>{{5, "bad line"}}));
    ASSERT_TRUE(SaveList(list, loaded.Entries));
    EXPECT_EQ(test::ReadWholeFile(rules), "[a]\nKeepUnder=1GB\n");
}

// A folder in the rules file's place makes reading fail. The items still load, following the
// options, and RulesRead holds the failure.
TEST_F(ListDocumentTest, AnUnreadableRulesFileLeavesTheItemsToTheOptions) {
    ASSERT_TRUE(WriteListFile(list, {Entry("a").Stored}));
    std::filesystem::create_directory(rules); // a folder where the file should be
    const LoadedList loaded = LoadList(list);
    ASSERT_EQ(loaded.Entries.size(), 1u);
    EXPECT_TRUE(loaded.Entries[0].Rules.FollowsOptions());
    EXPECT_FALSE(loaded.RulesRead.Ok());
}

// The list is written last: when the rules cannot be written, the list on disk stays the old one,
// so no new item is ever read without its rules.
TEST_F(ListDocumentTest, AFailedRulesWriteLeavesTheOldListAndSaysWhich) {
    ASSERT_TRUE(SaveList(list, {Entry("old")}));
    std::filesystem::create_directory(rules);
    ItemRules own;
    own.MoveToTrash = false;
    // The rules path is a folder, so the save fails and FailedPath names the rules file. The list
    // on disk still holds "old".
    const ListSaveResult saved = SaveList(list, {Entry("new", own)});
    EXPECT_FALSE(saved);
    EXPECT_EQ(saved.FailedPath, rules);
    EXPECT_EQ(LoadList(list).Entries.front().Stored.Name, "old");
}

// RulesClash returns the name whose entries disagree, here "a" with Enabled off against the
// default; equal rules are no clash. A clash fails the save before the list is written, and
// agreeing entries give one section.
TEST_F(ListDocumentTest, TwoItemsOfOneNameMustShareTheirRules) {
    ItemRules off;
    off.Enabled = false;
    EXPECT_EQ(RulesClash({Entry("a", off), Entry("b"), Entry("a")}), "a");
    EXPECT_FALSE(RulesClash({Entry("a", off), Entry("a", off)}));
    EXPECT_FALSE(SaveList(list, {Entry("a", off), Entry("a")}));
    EXPECT_FALSE(std::filesystem::exists(list));
    ASSERT_TRUE(SaveList(list, {Entry("a", off), Entry("a", off)}));
    EXPECT_EQ(test::ReadWholeFile(rules), "[a]\nEnabled=0\n");
}

} // namespace
} // namespace swh
