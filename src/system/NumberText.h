// SPDX-License-Identifier: MIT
#pragma once
// Counts as the program shows them to people: digits grouped by three with commas ("12,345").
#include <cstdint>
#include <string>

namespace swh {

std::string GroupedDigits(std::uint64_t number);

} // namespace swh
