// SPDX-License-Identifier: MIT
#pragma once
// The user's home folder, for the folders the program keeps below it.
#include <string>

namespace swh {

// `homeVariable` (the value of $HOME) when it names an absolute path, else the home folder the
// password database gives the real user (a service or `env -i` start has no $HOME); empty when
// neither names an absolute path.
std::string HomeFolder(const char* homeVariable);
// The same for this process's own $HOME.
std::string HomeFolder();

// The home folder the password database gives the real user; empty when it gives none, or none
// that is absolute.
std::string PasswordDatabaseHome();

} // namespace swh
