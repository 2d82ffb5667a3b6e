// SPDX-License-Identifier: MIT
#include "core/cleaning/WholeFolderScan.h"
#include "support/TempFolder.h"
#include "system/Directory.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace swh {
namespace {

namespace fs = std::filesystem;

// The tree holds sub/a.txt and sub/deep/b.txt, each with the two bytes "12". A scan of sub must
// list each folder after everything inside it, with sub itself last. With a limit below the tree's
// size, no root and no inner folders come back.
TEST(WholeFolderScan, EachFolderAfterWhatItHoldsAndNothingBeyondItsLimit) {
    test::TempFolder folder;
    for (const char* name : {"sub/a.txt", "sub/deep/b.txt"}) {
        fs::create_directories(fs::path(folder / name).parent_path());
        test::WriteWholeFile(folder / name, "12");
    }
    const Directory sub = Directory::Open(folder / "sub");
    const ExclusionList none("");
    WholeFolderRules rules;
    rules.Exclusions = &none;

    const FolderScan scan = ScanFolder(sub, "sub", "sub", rules);
    ASSERT_TRUE(scan.Root);
    std::vector<std::string> order;
    for (const ScannedEntry& entry : scan.Root->Entries)
        order.push_back(entry.RelativePath);
    // There are four entries: the two files, sub/deep, and sub itself.
    ASSERT_EQ(order.size(), 4u);
    EXPECT_LT(std::find(order.begin(), order.end(), "sub/deep/b.txt") - order.begin(),
              std::find(order.begin(), order.end(), "sub/deep") - order.begin());
    EXPECT_EQ(order.back(), "sub");
    EXPECT_EQ(scan.Root->Files, 2u);
    // Two files of two bytes each give 2 × 2 = 4.
    EXPECT_EQ(scan.Root->Bytes, 4u);

    // Larger than its limit, a tree is left to the walk, file by file: nothing is whole.
    rules.MostEntries = 3;
    // Four entries are over the limit of 3, so the root is refused. Inner stays empty too,
    // although sub/deep holds only two entries.
    const FolderScan capped = ScanFolder(sub, "sub", "sub", rules);
    EXPECT_FALSE(capped.Root);
    EXPECT_TRUE(capped.Inner.empty());
}

} // namespace
} // namespace swh
