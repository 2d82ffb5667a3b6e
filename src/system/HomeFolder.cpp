// SPDX-License-Identifier: MIT
#include "system/HomeFolder.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace swh {

std::string PasswordDatabaseHome() {
    // The reentrant call: the cleaning thread asks while the GUI thread may ask too.
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when the system suggests no size, so 4096 bytes is used then.
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 4096);
    for (;;) {
        passwd entry{};
        passwd* found = nullptr;
        const int error = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found);
        // ERANGE means the entry did not fit, so the buffer doubles (4096, 8192, ...). Once it
        // reaches 1 MiB, a further ERANGE falls through and yields an empty result.
        if (error == ERANGE && buffer.size() < (1u << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        // A missing entry, or a home that is not absolute, counts as no home at all.
        if (error != 0 || found == nullptr || entry.pw_dir == nullptr || entry.pw_dir[0] != '/')
            return "";
        return entry.pw_dir;
    }
}

std::string HomeFolder(const char* homeVariable) {
    // An empty or relative $HOME falls back to the password database.
    if (homeVariable != nullptr && homeVariable[0] == '/')
        return homeVariable;
    return PasswordDatabaseHome();
}

std::string HomeFolder() {
    return HomeFolder(std::getenv("HOME"));
}

} // namespace swh
