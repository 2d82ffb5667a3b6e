// SPDX-License-Identifier: MIT
#include "system/MountTable.h"

#include "system/PseudoFileSystem.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>

namespace swh {
namespace {

// A function-local static: once set, ReadMountTable parses this text instead of /proc/self/mounts.
// Setting it to nullopt restores the real table.
std::optional<std::string>& TestTable() {
    static std::optional<std::string> table;
    return table;
}

bool IsOctalDigit(char c) {
    return c >= '0' && c <= '7';
}

// The kernel writes " ", "\t", "\n" and "\\" in a field as a backslash and three octal digits.
std::string DecodeField(std::string_view field) {
    std::string decoded;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // The escape must fit entirely: i + 3 < size. A backslash not followed by three octal
        // digits is copied as it is. Example: "/mnt/my\040disk" becomes "/mnt/my disk", since 0*64
        // + 4*8 + 0 = 32, a space.
        if (field[i] == '\\' && i + 3 < field.size() && IsOctalDigit(field[i + 1]) &&
            IsOctalDigit(field[i + 2]) && IsOctalDigit(field[i + 3])) {
            decoded += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                         (field[i + 3] - '0'));
            i += 3;
        } else {
            decoded += field[i];
        }
    }
    return decoded;
}

std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t", at);
        if (start == std::string_view::npos)
            break;
        // The last field has no separator after it, so find_first_of gives npos, and min clamps
        // that to the line's end. Runs of spaces and tabs act as one separator.
        const std::size_t end = std::min(line.find_first_of(" \t", start), line.size());
        fields.push_back(line.substr(start, end - start));
        at = end;
    }
    return fields;
}

// True when `path` is `folder` itself or lies below it.
bool IsAtOrBelow(const std::string& path, const std::string& folder) {
    // Every absolute path lies at or below the root.
    if (folder == "/")
        return true;
    // The check after the prefix keeps "/mediax" from counting as below "/media".
    return path.compare(0, folder.size(), folder) == 0 &&
           (path.size() == folder.size() || path[folder.size()] == '/');
}

bool IsOneOf(std::string_view type, std::initializer_list<std::string_view> types) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

MountKind KindOf(std::string_view source, std::string_view type, const std::string& path) {
    if (IsOneOf(type, {"iso9660", "udf"}))
        return MountKind::Optical;
    if (IsOneOf(type, {"nfs", "nfs4", "cifs", "smb3", "smbfs", "ncpfs", "afs", "ceph", "9p",
                       "glusterfs", "davfs", "fuse.sshfs", "fuse.rclone", "fuse.gvfsd-fuse"}))
        return MountKind::Network;
    // A file system in user space reached over the network names its "host:path" as source.
    if (type.substr(0, 5) == "fuse." && source.find(':') != std::string_view::npos)
        return MountKind::Network;
    if (IsOneOf(type, {"tmpfs", "ramfs"}))
        return MountKind::Ram;
    // Where the desktop mounts what is plugged in.
    if (IsAtOrBelow(path, "/media") || IsAtOrBelow(path, "/run/media"))
        return MountKind::Removable;
    return MountKind::Local;
}

} // namespace

FolderTreeMounts ParseMountTable(std::string_view text) {
    struct Mount {
        std::string Path;
        bool Pseudo;
        MountKind Kind;
    };
    std::vector<Mount> mounts;
    std::size_t at = 0;
    // Each line reads "source mountpoint type ...": fields 0, 1 and 2 are what is used.
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        const std::vector<std::string_view> fields = SplitFields(text.substr(at, end - at));
        at = end + 1;
        // Blank lines and lines with fewer than three fields are skipped.
        if (fields.size() < 3)
            continue;
        std::string path = DecodeField(fields[1]);
        if (path.empty() || path.front() != '/')
            continue;
        // Trailing slashes are trimmed so "/mnt/x/" and "/mnt/x" compare equal, but the root stays
        // "/".
        while (path.size() > 1 && path.back() == '/')
            path.pop_back();
        const std::string type = DecodeField(fields[2]);
        mounts.push_back(
            Mount{path, IsNoPlaceForFiles(type), KindOf(DecodeField(fields[0]), type, path)});
    }

    std::vector<std::string> pseudoPoints;
    for (const Mount& m : mounts)
        if (m.Pseudo)
            pseudoPoints.push_back(m.Path);
    // Each pseudo mount is at or below itself, so it always lands in LeftOut. A mount lying below
    // one goes there too: if /dev is a pseudo mount, a tmpfs at /dev/shm is left out as well.
    auto insidePseudo = [&](const std::string& path) {
        return std::any_of(pseudoPoints.begin(), pseudoPoints.end(),
                           [&](const std::string& p) { return IsAtOrBelow(path, p); });
    };

    FolderTreeMounts result;
    // The table lists mounts in mount order. Assigning into the map overwrites, so the kind of the
    // last mount at a repeated path stands.
    std::map<std::string, MountKind> visible; // later mounts over the same point win
    for (const Mount& m : mounts) {
        if (insidePseudo(m.Path))
            result.LeftOut.push_back(m.Path);
        else
            visible[m.Path] = m.Kind;
    }
    // A path mounted over more than once appears once after sort and unique.
    std::sort(result.LeftOut.begin(), result.LeftOut.end());
    result.LeftOut.erase(std::unique(result.LeftOut.begin(), result.LeftOut.end()),
                         result.LeftOut.end());
    // The map orders by bytes, and "/" sorts before every other absolute path.
    for (const auto& [path, kind] : visible)
        result.Roots.push_back(MountRoot{path, kind});
    return result;
}

FolderTreeMounts ReadMountTable() {
    // The test text, when set, takes precedence over the real table.
    if (TestTable())
        return ParseMountTable(*TestTable());
    // A table that cannot be opened reads as empty text, which parses to no roots and nothing left
    // out.
    std::ifstream table("/proc/self/mounts", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(table)),
                           std::istreambuf_iterator<char>());
    return ParseMountTable(text);
}

void SetMountTableForTesting(std::optional<std::string> text) {
    TestTable() = std::move(text);
}

} // namespace swh
