// SPDX-License-Identifier: MIT
#pragma once
// The process's mounts as /proc/self/mountinfo lists them, each with the mount it lies on. Read
// once, it tells for many folders at once whether one lies in a pseudo file system's tree, as
// following ".." up from each would, without the walk up.
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace swh {

class MountTree {
public:
    // Reads the text of a mountinfo table: "id parent major:minor root mount-point options
    // [optional fields] - type source options" a line. A line it cannot read is left out, and so
    // is every mount that lies on it, which the table then does not know.
    static MountTree Parse(std::string_view text);

    // Whether the mount `id`, or one it lies on up to the mount on "/", is a pseudo file system;
    // nothing when the table does not know `id` or its way up to "/".
    std::optional<bool> LiesInPseudoFileSystem(std::uint64_t id) const;

    bool Empty() const { return mounts_.empty(); }

private:
    struct Mount {
        std::uint64_t Parent;
        bool Pseudo;
        bool AtRoot; // mounted on "/"
    };
    std::unordered_map<std::uint64_t, Mount> mounts_;
};

} // namespace swh
