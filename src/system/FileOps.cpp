// SPDX-License-Identifier: MIT
#include "system/FileOps.h"

#include "system/RegularFile.h"
#include "system/WriteAll.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace swh {

AppendingFile::~AppendingFile() {
    Close();
}

// Any file already open is closed first, so a second Open never leaks a descriptor. The path is
// stored only on success, so after a failure Path() is empty, since Close cleared it.
Result AppendingFile::Open(const std::string& hostPath) {
    Close();
    // A link at a log's name is not followed: the line goes into the log folder or nowhere.
    fd_ = OpenRegularFile(hostPath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW, 0600);
    if (fd_ < 0)
        return Result::FromErrno(Step::Open);
    path_ = hostPath;
    return {};
}

// O_EXCL makes the call fail with EEXIST for anything at the name, even a dangling link. O_CLOEXEC
// keeps the descriptor out of programs this process starts.
Result AppendingFile::Create(const std::string& hostPath) {
    Close();
    // A file made here is a regular file: no look at what was opened is needed.
    fd_ = ::open(hostPath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd_ < 0)
        return Result::FromErrno(Step::Create);
    path_ = hostPath;
    return {};
}

void AppendingFile::Close() {
    if (fd_ >= 0)
        ::close(fd_);
    // Resetting to -1 makes a second Close, or the destructor after Close, a no-op instead of
    // closing a descriptor number that may have been reused.
    fd_ = -1;
    path_.clear();
}

Result AppendingFile::Append(std::string_view bytes) {
    // A closed file reports EBADF without making a system call.
    if (fd_ < 0)
        return Result::Failed(Step::Write, EBADF);
    return WriteAll(fd_, bytes);
}

Result AppendToFile(const std::string& hostPath, std::string_view bytes) {
    AppendingFile file;
    const Result opened = file.Open(hostPath);
    // An open failure is returned as it is; the file is closed when `file` goes out of scope
    // either way.
    return opened ? file.Append(bytes) : opened;
}

Result CreateFolder(const std::string& hostPath, unsigned mode) {
    if (::mkdir(hostPath.c_str(), static_cast<mode_t>(mode)) != 0)
        return Result::FromErrno(Step::Create);
    return {};
}

bool CreateFolderWithParents(const std::string& hostPath, unsigned mode) {
    // The search starts at index 1 so a leading slash does not yield mkdir(""). For "/a/b/c" it
    // runs mkdir on "/a" and "/a/b", then on "/a/b/c" below. Each mkdir's failure (EEXIST on
    // existing levels) is ignored; only the final FolderExists check decides.
    for (std::size_t slash = hostPath.find('/', 1); slash != std::string::npos;
         slash = hostPath.find('/', slash + 1))
        ::mkdir(hostPath.substr(0, slash).c_str(), static_cast<mode_t>(mode));
    ::mkdir(hostPath.c_str(), static_cast<mode_t>(mode));
    return FolderExists(hostPath);
}

bool DeleteFile(const std::string& hostPath) {
    return ::unlink(hostPath.c_str()) == 0;
}

bool FileExists(const std::string& hostPath) {
    struct stat st {};
    // stat follows links, so a link to a folder does not count as a file, and a dangling link
    // gives false.
    return ::stat(hostPath.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool FolderExists(const std::string& hostPath) {
    struct stat st {};
    return ::stat(hostPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace swh
