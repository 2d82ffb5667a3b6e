// SPDX-License-Identifier: MIT
#pragma once
// The notices of the file of run times, CP932: what went wrong, what it means for the countdowns,
// then the file's path.
#include "system/Result.h"

#include <cstddef>
#include <string>

namespace swh::texts {

std::string LastRunsUnreadable(const std::string& hostPath, const Result& why);
std::string LastRunsLinesSkipped(const std::string& hostPath, std::size_t lines);
std::string LastRunsNotSaved(const std::string& hostPath, const Result& why);

} // namespace swh::texts
