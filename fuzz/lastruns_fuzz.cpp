// SPDX-License-Identifier: MIT
// The run times file as any bytes: reading never fails, and what was read comes back the same
// after it has been written and read again, without a line lost.
#include "core/schedule/LastRunsFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const swh::LastRunsContents read = swh::ParseLastRuns(bytes);
    const swh::LastRunsContents again = swh::ParseLastRuns(swh::FormatLastRuns(read.Record));
    if (again.BrokenLines != 0 || again.Record != read.Record)
        __builtin_trap();
    return 0;
}
