// SPDX-License-Identifier: MIT
// The size cap on a folder every file of which the age guard keeps, against the shell pipeline
// that does the same work: `find -printf` of the change times, sizes and paths, `sort` oldest
// first, `awk` to take the oldest until what stays is under the cap, `xargs rm`. Both take the
// same half of the bytes from the same fresh trees in the same run; the median of the per-round
// ratios is printed.
//
// Usage: size_cap_bench [--files N] [--folders M] [--rounds R]
#include "core/cleaning/CleaningRun.h"
#include "core/list/SettingData.h"

#include "BenchSupport.h"
#include "BenchTree.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace swh::bench;

// Each file is made this large (sparse, so the tree costs no memory on a tmpfs).
constexpr std::uint64_t FileBytes = 64 * 1024;

void BuildSizedTree(const std::string& root, int files, int folders) {
    BuildTree(root, files, folders);
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            fs::resize_file(entry.path(), FileBytes);
}

struct Left {
    std::uint64_t Files = 0;
    std::uint64_t Bytes = 0;
};
Left WhatIsLeft(const std::string& root) {
    Left left;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) {
            ++left.Files;
            left.Bytes += entry.file_size();
        }
    return left;
}

} // namespace

int main(int argc, char** argv) {
    const auto [files, folders, rounds] = ReadTreeOptions(argc, argv, 3);
    const std::optional<std::string> folder = MakeBenchFolder();
    if (!folder)
        return 1;
    const std::string& base = *folder;
    swh::ClassSettingData options;
    options.MakeDeleteLog = 0;
    options.MakeErrorLog = 0;
    const swh::CleaningSettings settings =
        swh::CleaningSettings::From(options, base + "/", nullptr);
    const std::uint64_t total = static_cast<std::uint64_t>(files) * FileBytes;
    // Half the bytes, in whole megabytes as the cap is given.
    const std::uint64_t cap =
        std::max<std::uint64_t>(1, total / 2 / swh::BytesPerMegabyte) * swh::BytesPerMegabyte;
    const std::string tree = base + "/tree";
    swh::Item item = swh::ItemToWalk("bench", tree, "");
    item.Rules.KeepNewerMinutes = 24 * 60; // every file is new: only the cap takes any
    item.Rules.KeepUnderBytes = cap;
    std::printf("%d files of %llu KiB in %d folders, capped at %llu MB, %d rounds, median of "
                "per-round ratios\n",
                files, static_cast<unsigned long long>(FileBytes / 1024), folders,
                static_cast<unsigned long long>(cap / swh::BytesPerMegabyte), rounds);

    const std::string pipeline =
        "find '" + tree +
        "' -type f -printf '%C@ %s %p\\n' | sort -k1,1n -k3,3 | awk -v cap=" + std::to_string(cap) +
        " '{ t += $2; s[NR] = $2; p[NR] = $3 } END { over = t - cap;"
        " for (i = 1; i <= NR && over > 0; i++) { print p[i]; over -= s[i] } }'"
        " | xargs -d '\\n' rm -f";
    std::vector<double> ours, theirs, ratios;
    for (int round = 0; round < rounds; ++round) {
        BuildSizedTree(tree, files, folders);
        swh::RunEvents quiet;
        auto start = Clock::now();
        swh::RunCleaning(swh::RunRequest{{item}, settings, {}}, quiet);
        const double tOurs = Seconds(start);
        const Left oursLeft = WhatIsLeft(tree);
        fs::remove_all(tree);

        BuildSizedTree(tree, files, folders);
        start = Clock::now();
        if (std::system(pipeline.c_str()) != 0)
            return 1;
        const double tTheirs = Seconds(start);
        const Left theirsLeft = WhatIsLeft(tree);
        fs::remove_all(tree);
        if (oursLeft.Files != theirsLeft.Files || oursLeft.Bytes > cap) {
            std::fprintf(stderr, "the cap left %llu files (%llu bytes), the pipeline %llu\n",
                         static_cast<unsigned long long>(oursLeft.Files),
                         static_cast<unsigned long long>(oursLeft.Bytes),
                         static_cast<unsigned long long>(theirsLeft.Files));
            return 1;
        }
        ours.push_back(tOurs);
        theirs.push_back(tTheirs);
        ratios.push_back(tOurs / tTheirs);
    }
    std::printf("size cap    %.3f s  find -printf | sort | awk | xargs rm %.3f s  ratio %.2f\n",
                Median(ours), Median(theirs), Median(ratios));
    fs::remove_all(base);
    return 0;
}
