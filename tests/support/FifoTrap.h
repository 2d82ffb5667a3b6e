// SPDX-License-Identifier: MIT
#pragma once
// A FIFO that nothing is to open. Whatever opens it to read is counted and let go at once: the
// trap opens it to write and closes it again, which ends the reader's wait with an end of file.
// Code that would wait on it for good (Qt loading an "image" a name points at) so fails its test
// instead of hanging it.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace swh::test {

class FifoTrap {
public:
    explicit FifoTrap(std::string path) : path_(std::move(path)) {
        if (::mkfifo(path_.c_str(), 0600) != 0)
            ADD_FAILURE() << "mkfifo " << path_ << ": " << std::strerror(errno);
        watcher_ = std::thread([this] {
            while (!stop_.load()) {
                // Succeeds only while a reader has it open (or waits in its open).
                const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    ++openings_;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    }
    ~FifoTrap() {
        stop_.store(true);
        watcher_.join();
    }
    FifoTrap(const FifoTrap&) = delete;
    FifoTrap& operator=(const FifoTrap&) = delete;

    const std::string& Path() const { return path_; }
    // How often something had it open to read.
    int Openings() const { return openings_.load(); }

private:
    std::string path_;
    std::atomic<bool> stop_{false};
    std::atomic<int> openings_{0};
    std::thread watcher_;
};

} // namespace swh::test
