// SPDX-License-Identifier: MIT
#include "system/ExecutableFolder.h"

#include <climits>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace swh {
namespace {

std::optional<std::string>& TestFolder() {
    static std::optional<std::string> folder;
    return folder;
}

std::string ProcessExecutablePath() {
    return ExecutablePathOfProcess("/proc/self/exe");
}

} // namespace

std::string ExecutablePathOfProcess(const std::string& procExeLink) {
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink(procExeLink.c_str(), buffer, sizeof buffer - 1);
    if (n <= 0)
        return {};
    std::string path(buffer, static_cast<std::size_t>(n));
    constexpr std::string_view DeletedMark = " (deleted)";
    if (!path.ends_with(DeletedMark))
        return path;
    // The mark may also be part of the file's real name: then the name still leads to the very
    // file that runs.
    struct stat running {};
    struct stat named {};
    if (::stat(procExeLink.c_str(), &running) == 0 && ::stat(path.c_str(), &named) == 0 &&
        running.st_dev == named.st_dev && running.st_ino == named.st_ino)
        return path;
    path.resize(path.size() - DeletedMark.size());
    return path;
}

std::string ExecutableFolder() {
    if (TestFolder()) {
        std::string folder = *TestFolder();
        if (folder.empty() || folder.back() != '/')
            folder.push_back('/');
        return folder;
    }
    const std::string path = ProcessExecutablePath();
    const auto slash = path.rfind('/');
    // Without /proc the folder is unknown; the current directory is the only place left.
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

std::string ExecutablePath() {
    return ExecutableFolder() + ExecutableFileName();
}

std::string ExecutableFileName() {
    const std::string path = ProcessExecutablePath();
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void SetExecutableFolderForTesting(std::optional<std::string> folder) {
    TestFolder() = std::move(folder);
}

} // namespace swh
