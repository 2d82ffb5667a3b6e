// SPDX-License-Identifier: MIT
#include "core/list/ListFile.h"

#include "support/Sjis.h"
#include "support/TempFolder.h"
#include "system/LineReader.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace swh {
namespace {

using test::Sjis;

// Three lines, each ending in CRLF, the third empty; every written list begins with these.
const std::string Header = "###### Sorrelwickhaven v3.00 SettingData ######\r\n"
                           "######  Don't edit this file by manual!  ######\r\n"
                           "\r\n";

// Reads a list from bytes held in memory, with no file involved.
std::vector<ListItem> ReadFrom(const std::string& bytes) {
    LineReader reader = LineReader::FromBytes(bytes);
    return ReadListFile(reader);
}

// Passes every field through Sjis, so that the tests compare stored bytes.
ListItem Item(std::string name, std::string folder, std::string kind, std::string time,
              std::string exclusions) {
    return ListItem{Sjis(name), Sjis(folder), Sjis(kind), Sjis(time), Sjis(exclusions)};
}

// One item is written as its five fields joined by commas and ended by CRLF. An empty list is the
// header alone, which reads back as no items.
TEST(ListFile, WritesTheExampleByteForByte) {
    const std::vector<ListItem> items = {Item("新規アイテム", "/tmp", "間隔指定", "1時間", "")};
    EXPECT_EQ(ListFileText(items), Header + Sjis("新規アイテム,/tmp,間隔指定,1時間,\r\n"));
    EXPECT_EQ(ListFileText({}), Header);
    EXPECT_TRUE(ReadFrom(Header).empty());
}

// Commas in the exclusions, an all-empty item, and both day-and-time forms must read back equal.
TEST(ListFile, RoundTripsEveryFieldIncludingCommasInTheExclusions) {
    const std::vector<ListItem> items = {
        Item("表ソ", "/home/表/ソ", "日時指定", "09:10 <2011/8/5>", "a,b;\\.txt$;,,"),
        Item("", "", "", "", ""),
        Item("週", "/w", "日時指定", "23:30 [月][金]", "log"),
    };
    test::TempFolder folder;
    ASSERT_TRUE(WriteListFile(folder / "a.lst", items));
    EXPECT_EQ(ReadListFile(folder / "a.lst"), items);
}

// The cases traced: six pieces put "e,f" into the exclusions. With "a,b", the name is "a" and the
// exclusions "b". With no comma, the whole line becomes the exclusions.
TEST(ListFile, SplitsFourFieldsThenTakesTheRest) {
    EXPECT_EQ(SplitListLine("a,b,c,d,e,f"), (ListItem{"a", "b", "c", "d", "e,f"}));
    EXPECT_EQ(SplitListLine("a,b"), (ListItem{"a", "", "", "", "b"}));
    EXPECT_EQ(SplitListLine("no comma"), (ListItem{"", "", "", "", "no comma"}));
    EXPECT_EQ(SplitListLine(""), (ListItem{}));
}

// The blank line after "a" goes with it, and the second blank becomes an empty record, so a, {}, b
// come back.
TEST(ListFile, TwoEmptyLinesAmongItemsGiveOneEmptyRecord) {
    const auto items = ReadFrom(Header + "a,/a,k,t,x\r\n\r\n\r\nb,/b,k,t,y\r\n");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].Name, "a");
    EXPECT_EQ(items[1], ListItem{});
    EXPECT_EQ(items[2].Name, "b");
    // One empty line is consumed with the line before it.
    EXPECT_EQ(ReadFrom(Header + "a,,,,\r\n\r\nb,,,,\r\n").size(), 2u);
}

// "n,/f,k,t," is 9 bytes, and 502 'e's bring the line to 511, which reads. At 512 the reading
// stops, so "b" after it is lost and only "a" comes back.
TEST(ListFile, OverlongLineEndsTheReading) {
    const std::string line511 = "n,/f,k,t," + std::string(511 - 9, 'e');
    const std::string line512 = line511 + "e";
    EXPECT_EQ(ReadFrom(Header + line511 + "\r\nb,,,,\r\n").size(), 2u);
    const auto cut = ReadFrom(Header + "a,,,,\r\n" + line512 + "\r\nb,,,,\r\n");
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0].Name, "a");
}

// One or two header lines alone give no items. LF-only endings are read, and a last line without a
// line ending still counts. A missing file gives an empty list.
TEST(ListFile, ShortFilesLfOnlyFilesAndMissingFiles) {
    EXPECT_TRUE(ReadFrom("").empty());
    EXPECT_TRUE(ReadFrom("only one line\r\n").empty());
    EXPECT_TRUE(ReadFrom("one\r\ntwo\r\n").empty());
    EXPECT_EQ(ReadFrom("h1\nh2\n\na,/a,k,t,x\nb,/b,k,t,y").size(), 2u);
    // The header lines are never examined.
    EXPECT_EQ(ReadFrom("x\r\ny\r\nitem,,,,\r\n").size(), 1u);
    test::TempFolder folder;
    EXPECT_TRUE(ReadListFile(folder / "missing.lst").empty());
}

// A file one byte over MaxListFileBytes is refused with no items. A missing file is not too large.
TEST(ListFile, AListLargerThanAnyAPersonKeepsIsRefusedWhole) {
    // Told by its size before a byte is read (a sparse file costs nothing to make)...
    test::TempFolder folder;
    ASSERT_TRUE(WriteListFile(folder / "a.lst", {Item("a", "/a", "間隔指定", "1分", "")}));
    EXPECT_EQ(LoadListFile(folder / "a.lst").Items.size(), 1u);
    std::filesystem::resize_file(folder / "a.lst", MaxListFileBytes + 1);
    const ListFileContents big = LoadListFile(folder / "a.lst");
    EXPECT_TRUE(big.TooLarge);
    EXPECT_TRUE(big.Items.empty());
    EXPECT_FALSE(LoadListFile(folder / "missing.lst").TooLarge);

    // ...or by its number of items, of which no more than the limit are ever held (a limit of
    // 1,000 here: the real one, 700,000 items, only costs time to build).
    constexpr std::size_t Limit = 1000;
    std::string lines = Header;
    for (std::size_t i = 0; i < Limit; ++i)
        lines += "a,,,,\r\n";
    LineReader atLimit = LineReader::FromBytes(lines);
    // Exactly Limit items are kept; one more refuses the whole list, not just the extra item.
    const ListFileContents full = LoadListFile(atLimit, Limit);
    EXPECT_FALSE(full.TooLarge);
    EXPECT_EQ(full.Items.size(), Limit);
    lines += "a,,,,\r\n";
    LineReader overLimit = LineReader::FromBytes(lines);
    const ListFileContents over = LoadListFile(overLimit, Limit);
    EXPECT_TRUE(over.TooLarge);
    EXPECT_TRUE(over.Items.empty());
}

// Commas are allowed only in the exclusions, and a lone CR is no fault while an LF is. "a,/b,c,d,"
// is 9 bytes, so 502 bytes of exclusions make 511 and pass, while 503 make 512, one past what the
// reader accepts.
TEST(ListFile, ItemsThatWouldNotReadBackAreRecognised) {
    EXPECT_EQ(CheckListItem(Item("a", "/b", "c", "d", "e,f")), ListItemFault::None);
    EXPECT_EQ(CheckListItem(Item("a,1", "/b", "c", "d", "")), ListItemFault::CommaInField);
    EXPECT_EQ(CheckListItem(Item("a", "/b,c", "c", "d", "")), ListItemFault::CommaInField);
    EXPECT_EQ(CheckListItem(Item("a", "/b", "c", "d", "e\nf")), ListItemFault::LineBreak);
    EXPECT_EQ(CheckListItem(Item("a", "/b", "c", "d", "e\r")), ListItemFault::None);
    EXPECT_EQ(CheckListItem(Item("a", "/b", "c", "d", std::string(502, 'e'))), ListItemFault::None);
    EXPECT_EQ(CheckListItem(Item("a", "/b", "c", "d", std::string(503, 'e'))),
              ListItemFault::LineTooLong);
    // A line read without its four commas gets them back when written, and may then be too long.
    const auto read = ReadFrom(Header + std::string(509, 'x') + "\r\n");
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(CheckListItem(read[0]), ListItemFault::LineTooLong);
}

} // namespace
} // namespace swh
