// SPDX-License-Identifier: MIT
#pragma once
// A command timed as a process of its own, from its start to its end, so that the program's
// start-up and its peer's are both in their figures. No shell between: the command is started
// with posix_spawnp by timed_run (a small launcher built beside the benches, which keeps the
// bench's own memory out of the command's peak, see timed_run.cpp), with standard input from
// /dev/null, standard output to /dev/null or a file, and standard error kept aside in memory and
// shown should the command fail. The launcher waits for it with wait4 and hands back its wall
// time (the steady clock), its processor time and its peak resident memory (ru_maxrss). A
// command that does not end with status 0 ends the bench: a figure for work not done is no
// figure.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace swh::bench {

struct ProcessFigures {
    double Seconds = 0;    // wall time, start-up included
    double CpuSeconds = 0; // user and system time of the process
    long PeakRssKiB = 0;   // the most memory it held at once (ru_maxrss); for chunks, the largest
    int Processes = 0;     // how many were started
};

struct ProcessOptions {
    std::string Output = "/dev/null"; // where standard output goes
    // "NAME=value" entries that replace the bench's own variable of that name, or are added.
    std::vector<std::string> Environment;
};

inline double MiB(long kib) {
    return static_cast<double>(kib) / 1024;
}

namespace detail {

// timed_run, beside the running bench.
inline std::string LauncherPath() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "timed_run";
}

inline int MemoryFile(const char* name, unsigned flags) {
    const int fd = ::memfd_create(name, flags);
    if (fd < 0) {
        std::perror("memfd_create");
        std::exit(1);
    }
    return fd;
}

inline std::string ReadAll(int fd) {
    const off_t size = ::lseek(fd, 0, SEEK_END);
    std::string text(static_cast<std::size_t>(std::max<off_t>(size, 0)), '\0');
    if (size > 0 && ::pread(fd, text.data(), text.size(), 0) != size)
        text.clear();
    return text;
}

inline std::vector<std::string> MergedEnvironment(const std::vector<std::string>& changes) {
    std::vector<std::string> merged;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('=') + 1);
        const bool replaced = std::any_of(changes.begin(), changes.end(), [&](const auto& c) {
            return c.compare(0, name.size(), name) == 0;
        });
        if (!replaced)
            merged.push_back(entry);
    }
    merged.insert(merged.end(), changes.begin(), changes.end());
    return merged;
}

inline std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

[[noreturn]] inline void Fail(const std::vector<std::string>& command, const std::string& why,
                              int errors) {
    std::string shown;
    for (std::size_t i = 0; i < command.size() && i < 6; ++i)
        shown += (i ? " " : "") + command[i];
    if (command.size() > 6)
        shown += " ... (" + std::to_string(command.size()) + " arguments)";
    std::fprintf(stderr, "%s: %s\n", shown.c_str(), why.c_str());
    // The end of what it said on standard error, which tells why.
    const std::string said = ReadAll(errors);
    std::fprintf(stderr, "%s\n", said.substr(said.size() > 4000 ? said.size() - 4000 : 0).c_str());
    std::exit(1);
}

} // namespace detail

// Runs `command` (its first word looked up in $PATH unless it holds a "/") and waits for its end.
inline ProcessFigures RunTimed(const std::vector<std::string>& command,
                               const ProcessOptions& options = {}) {
    // Left open across the launcher's exec, which closes it for the command.
    const int results = detail::MemoryFile("bench-results", 0);
    const int errors = detail::MemoryFile("bench-stderr", MFD_CLOEXEC);
    std::vector<std::string> arguments = {detail::LauncherPath(), std::to_string(results)};
    arguments.insert(arguments.end(), command.begin(), command.end());
    std::vector<char*> argv = detail::Pointers(arguments);
    std::vector<std::string> environment = detail::MergedEnvironment(options.Environment);
    std::vector<char*> envp = detail::Pointers(environment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, options.Output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, errors, 2);

    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        detail::Fail(arguments, std::string("cannot be started: ") + std::strerror(spawned),
                     errors);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            detail::Fail(command, std::string("waitpid: ") + std::strerror(errno), errors);
    if (WIFSIGNALED(status))
        detail::Fail(command,
                     "the launcher was killed by signal " + std::to_string(WTERMSIG(status)),
                     errors);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        detail::Fail(command, "exit status " + std::to_string(WEXITSTATUS(status)), errors);
    ProcessFigures figures;
    figures.Processes = 1;
    if (std::sscanf(detail::ReadAll(results).c_str(), "%lf %lf %ld", &figures.Seconds,
                    &figures.CpuSeconds, &figures.PeakRssKiB) != 3)
        detail::Fail(command, "no figures from the launcher", errors);
    ::close(results);
    ::close(errors);
    return figures;
}

// `command` followed by all of `operands`, as few processes as the kernel's limit on the size of
// a command line allows (one, unless the operands are many and long), run one after the other;
// the figures are the sums, and the largest peak.
inline ProcessFigures RunTimedInChunks(const std::vector<std::string>& command,
                                       const std::vector<std::string>& operands,
                                       const ProcessOptions& options = {}) {
    // What execve counts: every string with its terminator and its pointer, environment included.
    const auto cost = [](const std::string& s) { return s.size() + 1 + sizeof(char*); };
    std::size_t fixed = 4096 + cost(detail::LauncherPath()) + cost("999"); // room to spare
    for (const std::string& entry : detail::MergedEnvironment(options.Environment))
        fixed += cost(entry);
    for (const std::string& word : command)
        fixed += cost(word);
    const long limit = ::sysconf(_SC_ARG_MAX);
    const std::size_t budget = limit > 0 ? static_cast<std::size_t>(limit) : 128 * 1024;

    ProcessFigures total;
    std::size_t next = 0;
    while (next < operands.size()) {
        std::vector<std::string> chunk = command;
        std::size_t size = fixed;
        while (next < operands.size() &&
               (chunk.size() == command.size() || size + cost(operands[next]) <= budget)) {
            size += cost(operands[next]);
            chunk.push_back(operands[next++]);
        }
        const ProcessFigures one = RunTimed(chunk, options);
        total.Seconds += one.Seconds;
        total.CpuSeconds += one.CpuSeconds;
        total.PeakRssKiB = std::max(total.PeakRssKiB, one.PeakRssKiB);
        ++total.Processes;
    }
    return total;
}

// True when `name` is an executable file in one of $PATH's folders.
inline bool OnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    std::size_t from = 0;
    while (from <= folders.size()) {
        const std::size_t to = std::min(folders.find(':', from), folders.size());
        const std::string candidate = folders.substr(from, to - from) + "/" + name;
        if (to > from && ::access(candidate.c_str(), X_OK) == 0)
            return true;
        from = to + 1;
    }
    return false;
}

} // namespace swh::bench
