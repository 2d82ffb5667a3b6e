// SPDX-License-Identifier: MIT
#include "system/SizeLookAhead.h"

#include "support/TempFolder.h"
#include "system/Directory.h"

#include <gtest/gtest.h>

#include <thread>

namespace swh {
namespace {

// A size is given only once it is known and is then the file's; a folder let go halfway (a new
// start, an end) is let go at once, with the thread still at it.
TEST(SizeLookAhead, GivesEachSizeOnceKnownAndLetsGoHalfway) {
    test::TempFolder folder;
    std::vector<std::string> names;
    for (int i = 0; i < 500; ++i) {
        names.push_back("f" + std::to_string(i));
        test::WriteWholeFile(folder / names.back(), std::string(i % 7, 'x'));
    }
    names.insert(names.begin() + 10, ""); // a sub-folder's place: passed over
    names.push_back("missing");
    const Directory dir = Directory::Open(folder.Path());
    ASSERT_TRUE(dir.IsOpen());

    SizeLookAhead sizes;
    sizes.Start(dir.Descriptor(), names);
    for (std::size_t i = 0; i + 1 < names.size(); ++i) {
        if (names[i].empty())
            continue;
        std::optional<std::uint64_t> size;
        while (!(size = sizes.SizeOf(i)))
            std::this_thread::yield();
        const int number = std::stoi(names[i].substr(1));
        EXPECT_EQ(*size, static_cast<std::uint64_t>(number % 7)) << names[i];
    }
    EXPECT_FALSE(sizes.SizeOf(10));
    sizes.Stop();
    EXPECT_FALSE(sizes.SizeOf(0));

    for (int round = 0; round < 20; ++round)
        sizes.Start(dir.Descriptor(), names); // each start lets go of the one before
    // The end comes with a folder still being looked at.
}

} // namespace
} // namespace swh
