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

constexpr unsigned long PseudoMagics[] = {
    PROC_SUPER_MAGIC,
    SYSFS_MAGIC,
    DEVPTS_SUPER_MAGIC,
    CGROUP_SUPER_MAGIC,
    CGROUP2_SUPER_MAGIC,
    DEBUGFS_MAGIC,
    SECURITYFS_MAGIC,
    TRACEFS_MAGIC,
    PSTOREFS_MAGIC,
    EFIVARFS_MAGIC,
    BPF_FS_MAGIC,
    BINFMTFS_MAGIC,
    SELINUX_MAGIC,
    SMACK_MAGIC,
    NSFS_MAGIC,
    RDTGROUP_SUPER_MAGIC,
    0x62656570 /* configfs */,
    0x65735543 /* fusectl */,
    0x19800202 /* mqueue */,
};

// The same file systems by the names the mount table gives them, with devtmpfs, which has no
// magic of its own, huge memory pages, the RPC pipes, and the automounter's triggers.
constexpr std::string_view PseudoTypes[] = {
    "proc",       "sysfs",    "devpts", "cgroup",     "cgroup2",   "debugfs",
    "securityfs", "tracefs",  "pstore", "efivarfs",   "bpf",       "binfmt_misc",
    "selinuxfs",  "smackfs",  "nsfs",   "resctrl",    "configfs",  "fusectl",
    "mqueue",     "devtmpfs", "autofs", "rpc_pipefs", "hugetlbfs",
};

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
    for (unsigned long pseudo : PseudoMagics)
        if (magic == pseudo)
            return true;
    if (!lookUpDeviceFolders || magic != TMPFS_MAGIC)
        return false;
    struct stat st {};
    return ::fstat(fd, &st) != 0 || IsDeviceFolderFileSystem(st.st_dev);
}

bool IsPseudoFileSystemType(std::string_view type) {
    for (std::string_view pseudo : PseudoTypes)
        if (type == pseudo)
            return true;
    return false;
}

} // namespace swh
