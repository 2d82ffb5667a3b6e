// SPDX-License-Identifier: MIT
// The launcher through which the benches start every command they time (ProcessTiming.h):
// `timed_run FD COMMAND [ARGUMENT]...` starts COMMAND with posix_spawnp, waits for it with wait4,
// writes "WALL-SECONDS CPU-SECONDS PEAK-RSS-KIB" to the descriptor FD and ends with the command's
// exit status (128 + the signal's number when a signal ended it).
// Why a launcher: the kernel counts in a process's peak resident memory (ru_maxrss) the memory of
// the process it was started from, up to its exec. Started from a bench, which holds a tree's
// paths or a Qt application, `true` would show tens of MiB; started from this small program, a
// figure is the command's own once it is over the launcher's own megabyte or so.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

double SecondsOf(const timespec& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double SecondsOf(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: timed_run FD COMMAND [ARGUMENT]...\n", stderr);
        return 125;
    }
    const int results = std::atoi(argv[1]);
    // The figures are the launcher's to write; the command must not inherit the descriptor.
    if (::fcntl(results, F_SETFD, FD_CLOEXEC) != 0) {
        std::perror("timed_run: the results descriptor");
        return 125;
    }
    timespec start{};
    timespec end{};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, argv[2], nullptr, nullptr, argv + 2, environ);
    if (spawned != 0) {
        std::fprintf(stderr, "timed_run: %s: %s\n", argv[2], std::strerror(spawned));
        return 127;
    }
    int status = 0;
    rusage usage{};
    while (::wait4(pid, &status, 0, &usage) < 0)
        if (errno != EINTR) {
            std::perror("timed_run: wait4");
            return 125;
        }
    ::clock_gettime(CLOCK_MONOTONIC, &end);
    ::dprintf(results, "%.9f %.6f %ld\n", SecondsOf(end) - SecondsOf(start),
              SecondsOf(usage.ru_utime) + SecondsOf(usage.ru_stime), usage.ru_maxrss);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
