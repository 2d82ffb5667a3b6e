// SPDX-License-Identifier: MIT
#pragma once
// Counts and sizes as the program shows them to people: digits grouped by three with commas
// ("12,345"), sizes in the unit that reads best.
#include <cstdint>
#include <string>

namespace swh {

std::string GroupedDigits(std::uint64_t number);

// A size as people read it: "512 B", "1.5 KB", "12.3 MB", "1.2 GB".
std::string ByteSizeText(std::uint64_t bytes);

} // namespace swh
