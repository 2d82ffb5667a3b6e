// SPDX-License-Identifier: MIT
#pragma once
// Small file operations on host paths: the log files' appending and their folders.
#include "system/Result.h"

#include <string>
#include <string_view>

namespace swh {

// A file held open for appending, as a log is for the length of a walk. Each Append is one write
// at the file's end, so every line reaches the file at once, whole, and other programs may read it
// any time. A link at the file's name is not followed, and only a regular file is opened. A file
// it creates is for the user alone (0600): a log names what was deleted. One that is there keeps
// its mode.
class AppendingFile {
public:
    AppendingFile() = default;
    ~AppendingFile();
    AppendingFile(const AppendingFile&) = delete;
    AppendingFile& operator=(const AppendingFile&) = delete;

    // Opens (creating it when missing) the file at `hostPath`, closing the one open before.
    Result Open(const std::string& hostPath);
    // Creates the file at `hostPath` and opens it; fails with EEXIST where anything is there
    // already (a link included), so that only a caller that made the file writes its beginning.
    Result Create(const std::string& hostPath);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    const std::string& Path() const { return path_; }
    Result Append(std::string_view bytes);

private:
    int fd_ = -1;
    std::string path_;
};

// Appends `bytes` at the file's current end, creating the file when missing: one open, one write,
// one close.
Result AppendToFile(const std::string& hostPath, std::string_view bytes);

// Creates one folder level with `mode` (less the umask); a failure says why (EEXIST: something is
// there already).
Result CreateFolder(const std::string& hostPath, unsigned mode);

// Creates `hostPath` and every missing folder above it, each with `mode` (less the umask): the
// levels it makes, such as ~/.config or ~/.local/share, are as private as the folder asked for.
// Levels that exist keep their modes. True when the folder exists afterwards.
bool CreateFolderWithParents(const std::string& hostPath, unsigned mode);

// Removes the file (or link) at the path; false when there was nothing to remove or it stayed.
bool DeleteFile(const std::string& hostPath);

// True for anything but a folder at the path (a folder does not count as a file).
bool FileExists(const std::string& hostPath);
bool FolderExists(const std::string& hostPath);

} // namespace swh
