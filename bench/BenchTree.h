// SPDX-License-Identifier: MIT
#pragma once
// The tree that the walk benchmarks empty or list: `files` one-byte files spread over `folders`
// sub-folders "dir0".."dirM-1" of `root`. POSIX only, so every bench can take it.
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace swh::bench {

inline void BuildTree(const std::string& root, int files, int folders) {
    ::mkdir(root.c_str(), 0755);
    for (int f = 0; f < folders; ++f)
        ::mkdir((root + "/dir" + std::to_string(f)).c_str(), 0755);
    for (int i = 0; i < files; ++i) {
        const std::string path =
            root + "/dir" + std::to_string(i % folders) + "/file" + std::to_string(i) + ".dat";
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, "x", 1) != 1) {
            std::perror(path.c_str());
            std::exit(1);
        }
        ::close(fd);
    }
}

} // namespace swh::bench
