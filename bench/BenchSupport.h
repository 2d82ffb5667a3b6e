// SPDX-License-Identifier: MIT
#pragma once
// What every benchmark needs: a steady clock, the median of its rounds and its numeric options.
#include "system/ExecutableFolder.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace swh::bench {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The median rather than the mean, so one round disturbed by the machine does not move it.
inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The value after `name` on the command line, or `fallback`.
inline int Arg(int argc, char** argv, const char* name, int fallback) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return std::atoi(argv[i + 1]);
    return fallback;
}

// The options of the benches over a tree of files, which scripts/bench hands to each of them:
// --files N --folders M --rounds R.
struct TreeOptions {
    int Files;
    int Folders;
    int Rounds;
};
inline TreeOptions ReadTreeOptions(int argc, char** argv, int defaultRounds) {
    return {Arg(argc, argv, "--files", 100000), std::max(1, Arg(argc, argv, "--folders", 100)),
            std::max(1, Arg(argc, argv, "--rounds", defaultRounds))};
}

// A fresh folder under $TMPDIR (or /tmp) that stands in for the executable's folder, so the
// settings and logs of a run stay inside it; nothing when it cannot be made.
inline std::optional<std::string> MakeBenchFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string base = std::string(tmp && *tmp ? tmp : "/tmp") + "/swh-bench-XXXXXX";
    if (::mkdtemp(base.data()) == nullptr)
        return std::nullopt;
    SetExecutableFolderForTesting(base);
    return base;
}

} // namespace swh::bench
