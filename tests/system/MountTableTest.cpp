// SPDX-License-Identifier: MIT
#include "system/MountTable.h"

#include <gtest/gtest.h>

namespace swh {
namespace {

// Collects the mount points of the parsed roots in the order the parser returns them, so each test
// can compare a whole list at once.
std::vector<std::string> Paths(const std::vector<MountRoot>& roots) {
    std::vector<std::string> paths;
    for (const MountRoot& root : roots)
        paths.push_back(root.Path);
    return paths;
}

TEST(MountTable, RootFirstPseudoFileSystemsAndWhatTheyHoldLeftOut) {
    // The input lists mounts out of order: "/" comes after "/home", and tmpfs appears both on /run
    // and under /dev and /sys.
    const FolderTreeMounts mounts = ParseMountTable("proc /proc proc rw 0 0\n"
                                                    "sysfs /sys sysfs rw 0 0\n"
                                                    "tmpfs /sys/fs/cgroup tmpfs rw 0 0\n"
                                                    "devtmpfs /dev devtmpfs rw 0 0\n"
                                                    "tmpfs /dev/shm tmpfs rw 0 0\n"
                                                    "/dev/sda2 /home ext4 rw 0 0\n"
                                                    "/dev/sda1 / ext4 rw 0 0\n"
                                                    "systemd-1 /mnt/auto autofs rw 0 0\n"
                                                    "tmpfs /run tmpfs rw 0 0\n");
    // Roots come back sorted. The tmpfs on /run is kept, while the tmpfs on /dev/shm is left out
    // because it lies inside devtmpfs on /dev.
    EXPECT_EQ(Paths(mounts.Roots), (std::vector<std::string>{"/", "/home", "/run"}));
    // Pseudo file systems, an autofs trigger and every mount beneath them go here, also sorted.
    EXPECT_EQ(mounts.LeftOut, (std::vector<std::string>{"/dev", "/dev/shm", "/mnt/auto", "/proc",
                                                        "/sys", "/sys/fs/cgroup"}));
}

TEST(MountTable, KindsByTypeSourceAndPlace) {
    struct Case {
        const char* Line;
        MountKind Kind;
    };
    // The kind comes from the type, the source and the place together. A path merely starting with
    // "media" stays Local. In these cases a fuse type counts as Network only when its source has a
    // host-like colon form.
    const Case cases[] = {
        {"/dev/sda1 /data ext4 rw 0 0", MountKind::Local},
        {"overlay /data overlay rw 0 0", MountKind::Local},
        {"/dev/sdb1 /media/u/USB vfat rw 0 0", MountKind::Removable},
        {"/dev/sdb1 /run/media/u/USB exfat rw 0 0", MountKind::Removable},
        {"/dev/sdb1 /mediaplayer ext4 rw 0 0", MountKind::Local},
        {"/dev/sr0 /media/u/DISC iso9660 ro 0 0", MountKind::Optical},
        {"/dev/sr0 /cdrom udf ro 0 0", MountKind::Optical},
        {"server:/export /data nfs4 rw 0 0", MountKind::Network},
        {"//server/share /data cifs rw 0 0", MountKind::Network},
        {"u@host:/x /data fuse.sshfs rw 0 0", MountKind::Network},
        {"host:bucket /data fuse.other rw 0 0", MountKind::Network},
        {"portal /data fuse.portal rw 0 0", MountKind::Local},
        {"tmpfs /data tmpfs rw 0 0", MountKind::Ram},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        const FolderTreeMounts mounts = ParseMountTable(c.Line);
        // Stops this case before Roots[0] is read when the line produced no root.
        ASSERT_EQ(mounts.Roots.size(), 1u);
        EXPECT_EQ(mounts.Roots[0].Kind, c.Kind);
    }
}

TEST(MountTable, EscapesDuplicatesAndBrokenLines) {
    // The escape \040 decodes to a space and \134 to a backslash. The short "\0" on the last line
    // is kept as written.
    const FolderTreeMounts mounts =
        ParseMountTable("/dev/sdb1 /media/u/My\\040Disk vfat rw 0 0\n"
                        "/dev/sdc1 /data ext4 rw 0 0\n"
                        "/dev/sdc1 /data/ ext4\n"
                        "tmpfs /data tmpfs rw 0 0\n" // mounted over last: the tmpfs is seen
                        "garbage\n"
                        "none relative ext4 rw 0 0\n"
                        "\n"
                        "/dev/sdd1 /back\\134slash\\0 ext4 rw 0 0"); // no line end, short escape
    // /data and /data/ collapse into one root, and the unreadable lines yield none.
    ASSERT_EQ(Paths(mounts.Roots),
              (std::vector<std::string>{"/back\\slash\\0", "/data", "/media/u/My Disk"}));
    // Roots[1] is /data, and the tmpfs mounted over it last sets its kind to Ram.
    EXPECT_EQ(mounts.Roots[1].Kind, MountKind::Ram);
    EXPECT_TRUE(mounts.LeftOut.empty());
}

} // namespace
} // namespace swh
