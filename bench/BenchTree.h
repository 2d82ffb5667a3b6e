// SPDX-License-Identifier: MIT
#pragma once
// The tree that the walk benchmarks empty or list: `files` one-byte files spread over `folders`
// sub-folders "dir0".."dirM-1" of `root`. POSIX only, so every bench can take it.
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace swh::bench {

// The path BuildTree gives its file number `i`.
inline std::string TreeFilePath(const std::string& root, int i, int folders) {
    return root + "/dir" + std::to_string(i % folders) + "/file" + std::to_string(i) + ".dat";
}

inline void WriteOneByteFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, "x", 1) != 1) {
        std::perror(path.c_str());
        std::exit(1);
    }
    ::close(fd);
}

inline void BuildTree(const std::string& root, int files, int folders) {
    ::mkdir(root.c_str(), 0755);
    for (int f = 0; f < folders; ++f)
        ::mkdir((root + "/dir" + std::to_string(f)).c_str(), 0755);
    for (int i = 0; i < files; ++i)
        WriteOneByteFile(TreeFilePath(root, i, folders));
}

// True when what a cleaning of `root` should leave is all that is left: with `depth` 1, `root`
// itself, empty; with 2, `root` and its `folders` sub-folders, each empty.
inline bool EmptiedTo(const std::string& root, int depth, int folders) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (depth <= 1)
        return fs::is_directory(root, error) && fs::is_empty(root, error) && !error;
    int count = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(root, error)) {
        if (!entry.is_directory(error) || !fs::is_empty(entry.path(), error) || error)
            return false;
        ++count;
    }
    return !error && count == folders;
}

} // namespace swh::bench
