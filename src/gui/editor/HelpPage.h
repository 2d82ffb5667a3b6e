// SPDX-License-Identifier: MIT
#pragma once
// The help page, an HTML page installed with the program and opened in the desktop's browser.
#include <optional>
#include <string>
#include <vector>

namespace swh {

// Where the page may lie, host paths in the order they are tried: beside the executable in a
// build or an unpacked copy (help/index.html), then in the installation's data folder, which
// lies at share/sorrelwickhaven/ beside the bin/ that holds the executable.
std::vector<std::string> HelpPageCandidates();

// The first candidate that is a file; nothing when there is none.
std::optional<std::string> HelpPagePath();

} // namespace swh
