// SPDX-License-Identifier: MIT
#pragma once
// Deleting for good what this program moved into the trash long enough ago: the core's purge over
// the program's record, its log, and what the user is told when something could not go.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace swh {

struct PurgeReport {
    std::uint64_t Purged = 0;
    // A failure notice's text (CP932) when an entry could not go or the record or the log could
    // not be written; empty when all went well.
    std::optional<std::string> Failure;
};

// Purges the entries moved before `before` (system time) that are still ours, and logs them.
PurgeReport PurgeOurTrash(std::time_t before);

// The moment before which entries are old enough to go when they may stay `days` days.
std::time_t PurgeMoment(int days);

} // namespace swh
