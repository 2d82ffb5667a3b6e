// SPDX-License-Identifier: MIT
#include "system/PseudoFileSystem.h"

#include <fstream>
#include <linux/magic.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>

namespace swh {
namespace {

struct PseudoFileSystemKind {
    unsigned long Magic; // 0: none of its own
    std::string_view Type;
};

constexpr PseudoFileSystemKind PseudoFileSystems[] = {
    {PROC_SUPER_MAGIC, "proc"},
    {SYSFS_MAGIC, "sysfs"},
    {DEVPTS_SUPER_MAGIC, "devpts"},
    {CGROUP_SUPER_MAGIC, "cgroup"},
    {CGROUP2_SUPER_MAGIC, "cgroup2"},
    {DEBUGFS_MAGIC, "debugfs"},
    {SECURITYFS_MAGIC, "securityfs"},
    {TRACEFS_MAGIC, "tracefs"},
    {PSTOREFS_MAGIC, "pstore"},
    {EFIVARFS_MAGIC, "efivarfs"},
    {BPF_FS_MAGIC, "bpf"},
    {BINFMTFS_MAGIC, "binfmt_misc"},
    {SELINUX_MAGIC, "selinuxfs"},
    {SMACK_MAGIC, "smackfs"},
    {NSFS_MAGIC, "nsfs"},
    {RDTGROUP_SUPER_MAGIC, "resctrl"},
    {0x62656570, "configfs"},
    {0x65735543, "fusectl"},
    {0x19800202, "mqueue"},
    // The device folder: the magic of an ordinary tmpfs, told apart by its name alone.
    {0, "devtmpfs"},
};

// Not kernel settings, but no place for files either: the automounter's triggers, which mount
// what they stand for as soon as they are looked into, huge memory pages and the RPC pipes.
constexpr std::string_view NoFilePlaceTypes[] = {"autofs", "rpc_pipefs", "hugetlbfs"};

// True when the mount table names "devtmpfs" as the file system of device `dev`. A line reads
// "id parent major:minor root mount-point options [optional fields] - type source options".
bool IsDeviceFolderFileSystem(dev_t dev) {
    const std::string number = std::to_string(major(dev)) + ":" + std::to_string(minor(dev));
    std::ifstream table("/proc/self/mountinfo");
    std::string line;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string id, parent, device;
        fields >> id >> parent >> device;
        if (device != number)
            continue;
        const std::size_t dash = line.find(" - ");
        if (dash != std::string::npos && line.compare(dash + 3, 9, "devtmpfs ") == 0)
            return true;
    }
    return false;
}

} // namespace

bool IsOnPseudoFileSystem(int fd, bool lookUpDeviceFolders) {
    struct statfs fs {};
    if (::fstatfs(fd, &fs) != 0)
        return true; // unknown: treat as not ours
    const auto magic = static_cast<unsigned long>(fs.f_type);
    for (const PseudoFileSystemKind& pseudo : PseudoFileSystems)
        if (pseudo.Magic != 0 && magic == pseudo.Magic)
            return true;
    if (!lookUpDeviceFolders || magic != TMPFS_MAGIC)
        return false;
    struct stat st {};
    return ::fstat(fd, &st) != 0 || IsDeviceFolderFileSystem(st.st_dev);
}

bool IsPseudoFileSystemType(std::string_view type) {
    for (const PseudoFileSystemKind& pseudo : PseudoFileSystems)
        if (type == pseudo.Type)
            return true;
    return false;
}

bool IsNoPlaceForFiles(std::string_view type) {
    if (IsPseudoFileSystemType(type))
        return true;
    for (std::string_view other : NoFilePlaceTypes)
        if (type == other)
            return true;
    return false;
}

} // namespace swh
