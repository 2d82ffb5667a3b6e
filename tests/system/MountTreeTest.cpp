// SPDX-License-Identifier: MIT
#include "system/MountTree.h"

#include <gtest/gtest.h>

namespace swh {
namespace {

// A container's table: its root is an overlay whose parent it cannot see, optional fields of
// any number, a mount point with an escaped space, and mounts inside /proc and /dev.
constexpr char Table[] =
    "21 17 0:44 / / rw,relatime shared:1 - overlay overlay rw,lowerdir=/l\n"
    "22 21 0:20 / /proc rw,nosuid - proc proc rw\n"
    "23 22 0:45 / /proc/sys/fs/binfmt_misc rw shared:7 master:3 - autofs systemd-1 rw\n"
    "24 23 0:46 / /proc/sys/fs/binfmt_misc rw - binfmt_misc binfmt_misc rw\n"
    "25 21 0:5 / /dev rw,nosuid - devtmpfs udev rw\n"
    "26 25 0:23 / /dev/shm rw - tmpfs tmpfs rw\n"
    "27 21 0:47 / /tmp rw - tmpfs tmpfs rw\n"
    "28 27 0:48 / /tmp/my\\040disk rw - ext4 /dev/sdb1 rw\n"
    "29 21 0:49 / /home rw - autofs auto.home rw\n"
    "30 29 0:50 / /home/user rw - nfs4 server:/home/user rw\n"
    "31 90 0:51 / /orphan rw - ext4 /dev/sdc1 rw\n"
    "32 33 0:52 / /loop/a rw - ext4 /dev/sdd1 rw\n"
    "33 32 0:53 / /loop/b rw - ext4 /dev/sdd2 rw\n"
    "not a mount line\n"
    "34 21 0:54 / /broken rw no separator here\n";

TEST(MountTree, AFolderLiesInAPseudoFileSystemWhenItsMountOrOneBelowItIsOne) {
    const MountTree tree = MountTree::Parse(Table);
    struct Case {
        std::uint64_t Mount;
        std::optional<bool> Expected;
    };
    const Case cases[] = {
        {21, false},        // the root, whatever it lies on outside
        {22, true},         // proc
        {24, true},         // on an automounter's trigger inside /proc
        {25, true},         // the device folder, by its name alone
        {26, true},         // a plain tmpfs inside it
        {27, false},        // a plain tmpfs
        {28, false},        // below it
        {30, false},        // an automounted home is no kernel setting
        {31, std::nullopt}, // its way up leads to a mount the table does not know
        {32, std::nullopt}, // a loop never reaches "/"
        {34, std::nullopt}, // its line could not be read
        {99, std::nullopt}, // made since the table was read
    };
    for (const Case& c : cases)
        EXPECT_EQ(tree.LiesInPseudoFileSystem(c.Mount), c.Expected) << c.Mount;
}

} // namespace
} // namespace swh
