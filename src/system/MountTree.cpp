// SPDX-License-Identifier: MIT
#include "system/MountTree.h"

#include "system/PseudoFileSystem.h"

#include <algorithm>
#include <charconv>

namespace swh {
namespace {

// The next field of `line` from `at`, fields parted by single spaces.
std::string_view NextField(std::string_view line, std::size_t& at) {
    const std::size_t end = std::min(line.find(' ', at), line.size());
    const std::string_view field = line.substr(at, end - at);
    at = end + 1;
    return field;
}

bool ReadNumber(std::string_view field, std::uint64_t& number) {
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), number);
    return error == std::errc() && end == field.data() + field.size() && !field.empty();
}

} // namespace

MountTree MountTree::Parse(std::string_view text) {
    MountTree tree;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        std::size_t field = 0;
        std::uint64_t id = 0, parent = 0;
        if (!ReadNumber(NextField(line, field), id) || !ReadNumber(NextField(line, field), parent))
            continue;
        NextField(line, field); // major:minor
        NextField(line, field); // the folder of its file system that is mounted
        const bool atRoot = NextField(line, field) == "/";
        // The type follows the separator " - ", after a list of optional fields of any length.
        const std::size_t separator = line.find(" - ");
        if (separator == std::string_view::npos)
            continue;
        std::size_t typeAt = separator + 3;
        const std::string_view type = NextField(line, typeAt);
        tree.mounts_[id] = Mount{parent, IsPseudoFileSystemType(type), atRoot};
    }
    return tree;
}

std::optional<bool> MountTree::LiesInPseudoFileSystem(std::uint64_t id) const {
    // A mount's parent is listed before it, but a table read while mounts change may hold a loop:
    // no real tree is deeper than the table is long.
    for (std::size_t depth = 0; depth <= mounts_.size(); ++depth) {
        const auto mount = mounts_.find(id);
        if (mount == mounts_.end())
            return std::nullopt; // a mount made since, or a line left out
        if (mount->second.Pseudo)
            return true;
        // The mount on "/" is as far up as ".." leads; what it lies on is outside this process's
        // root (a container's, a chroot's).
        if (mount->second.AtRoot)
            return false;
        id = mount->second.Parent;
    }
    return std::nullopt;
}

} // namespace swh
