// SPDX-License-Identifier: MIT
#include "system/HomeFolder.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace swh {

std::string HomeFolder(const char* homeVariable) {
    if (homeVariable != nullptr && homeVariable[0] == '/')
        return homeVariable;
    const passwd* entry = ::getpwuid(::getuid());
    return entry != nullptr && entry->pw_dir != nullptr && entry->pw_dir[0] == '/' ? entry->pw_dir
                                                                                   : "";
}

std::string HomeFolder() {
    return HomeFolder(std::getenv("HOME"));
}

} // namespace swh
