// SPDX-License-Identifier: MIT
#pragma once
// The folder of the running executable, in host bytes, with its trailing "/". setting.ini and the
// log folders live there, whatever the current directory is.
#include <optional>
#include <string>

namespace swh {

std::string ExecutableFolder();
// The running executable's full path: the executable folder followed by its file name.
std::string ExecutablePath();
// The executable's own file name (host bytes), for the default application title.
std::string ExecutableFileName();

// The path of the executable that `procExeLink` (/proc/self/exe, or another process's) names.
// Once that file has been replaced or removed while it runs (an upgrade), the kernel adds
// " (deleted)" to the name; the path is given without it, naming the file that stands there now.
std::string ExecutablePathOfProcess(const std::string& procExeLink);

// Tests point the executable folder at a folder of their own; nullopt restores the real one.
void SetExecutableFolderForTesting(std::optional<std::string> folder);

} // namespace swh
