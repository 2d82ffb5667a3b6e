#pragma once
// Replaces a whole file so that a crash or a full disk leaves either the old file or the new one,
// never a mix: temporary file in the same folder, every write checked, fsync, rename, fsync of the
// folder. A symbolic link at the path is kept and the file it points to is replaced.
#include <string>
#include <string_view>

namespace swh {

// True when `bytes` are now the file's whole content; on false the old file is untouched. A file
// that could not be written in place (no write permission, or read-only even for root) is not
// replaced either, and the new file keeps the old one's owner, group and permissions.
bool WriteFileAtomically(const std::string& hostPath, std::string_view bytes);

// Removes the temporary files that a save of `hostPath` left when the process was killed during
// it (".name.XXXXXX" beside the file, regular files of this user's only).
void RemoveLeftoverTemporaryFiles(const std::string& hostPath);

} // namespace swh
