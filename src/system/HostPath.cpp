// SPDX-License-Identifier: MIT
#include "system/HostPath.h"

#include "system/Cp932.h"

#include <sys/stat.h>

namespace swh {

std::string HostPathFromCp932(std::string_view cp932Path) {
    return Utf8FromCp932(cp932Path);
}

std::optional<std::string> ExactHostPathFromCp932(std::string_view cp932Path) {
    std::string host = Utf8FromCp932(cp932Path);
    // CP932 has no character of its own that reads as U+FFFD, so one in the result is a
    // replacement.
    if (host.find("\xEF\xBF\xBD") != std::string::npos)
        return std::nullopt;
    return host;
}

std::string Cp932FromHostName(std::string_view hostName) {
    return Cp932FromUtf8(hostName);
}

bool PathExists(const std::string& hostPath) {
    struct stat st {};
    return ::lstat(hostPath.c_str(), &st) == 0;
}

} // namespace swh
