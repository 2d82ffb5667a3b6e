#pragma once
// What the item editor asks of a target folder before it accepts it.
#include <string>

namespace swh {

// True when `hostPath` is absolute and names an existing folder. Links in the path are followed:
// the user named it. A relative path would depend on the current directory, so it names nothing.
bool IsExistingFolder(const std::string& hostPath);

// True when `hostPath` is the root folder or the user's home folder itself, by device and inode,
// so "/home/me/." or a link to either counts too. Emptying either is never what a user meant.
bool IsRootOrHomeFolder(const std::string& hostPath);

} // namespace swh
