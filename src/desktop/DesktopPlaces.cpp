// SPDX-License-Identifier: MIT
#include "desktop/DesktopPlaces.h"

#include <cstdlib>

namespace swh {
namespace {

bool IsAbsolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

// "/x/" and "/x" name the same folder; the joined paths must not carry "//".
std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::optional<std::string> Below(std::optional<std::string> folder, const char* name) {
    if (!folder)
        return std::nullopt;
    return (*folder == "/" ? "" : *folder) + name;
}

} // namespace

std::optional<std::string> XdgBaseFolder(const char* value, const char* home,
                                         const char* fallbackBelowHome) {
    if (IsAbsolute(value))
        return WithoutTrailingSlashes(value);
    if (IsAbsolute(home))
        return Below(WithoutTrailingSlashes(home), fallbackBelowHome);
    return std::nullopt;
}

PlaceEnvironment ProcessPlaceEnvironment() {
    return PlaceEnvironment{std::getenv("HOME"), std::getenv("XDG_DATA_HOME"),
                            std::getenv("XDG_CONFIG_HOME"), std::getenv("XDG_CACHE_HOME")};
}

bool HasDesktopCounterpart(SpecialFolder folder) {
    switch (folder) {
    case SpecialFolder::Trash:
        return true;
    case SpecialFolder::Recent:  // one file, recently-used.xbel, beside other data
    case SpecialFolder::Cookies: // each browser keeps them in a database of its own
    case SpecialFolder::History: // likewise
    // Each browser keeps its cache in a folder of its own below $XDG_CACHE_HOME, among every
    // other program's caches; emptying the whole of it is far more than the option says.
    case SpecialFolder::InternetCache:
    // The autostart folder also holds the entries (Hidden=true) by which a user switches off a
    // program that the system starts at login: emptying it would switch those on again.
    case SpecialFolder::Startup:
        return false;
    }
    return false;
}

std::optional<std::string> SpecialFolderPath(SpecialFolder folder, const PlaceEnvironment& env) {
    switch (folder) {
    case SpecialFolder::Trash:
        // The trash as a whole: the walk empties its files/ with each entry's record in info/,
        // and leaves both folders, as the trash window does.
        return Below(XdgBaseFolder(env.XdgDataHome, env.Home, "/.local/share"), "/Trash");
    case SpecialFolder::InternetCache:
    case SpecialFolder::Startup:
    case SpecialFolder::Recent:
    case SpecialFolder::Cookies:
    case SpecialFolder::History:
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace swh
