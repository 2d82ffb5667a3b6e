// SPDX-License-Identifier: MIT
#pragma once
// The desktop's own folders that stand in for the well-known folders a user may want emptied.
// Only folders that plainly serve the same purpose count: where the desktop keeps the thing in a
// single file or not at all, there is no folder, and a lookup says so rather than guess one.
#include <optional>
#include <string>

namespace swh {

enum class SpecialFolder { Trash, Recent, InternetCache, Cookies, History, Startup };

// The environment a lookup reads; each value may be null (unset).
struct PlaceEnvironment {
    const char* Home = nullptr;
    const char* XdgDataHome = nullptr;
    const char* XdgConfigHome = nullptr;
    const char* XdgCacheHome = nullptr;
};
PlaceEnvironment ProcessPlaceEnvironment();

// An XDG base folder without a trailing "/": `value` when it is an absolute path, else
// `fallbackBelowHome` (such as "/.config") under an absolute `home`, else nothing.
std::optional<std::string> XdgBaseFolder(const char* value, const char* home,
                                         const char* fallbackBelowHome);

// False for a folder the desktop has no counterpart of: recent files, cookies, history, the
// browsers' temporary files and the folder of programs started at login, whose desktop folders
// hold far more than the option's name says.
bool HasDesktopCounterpart(SpecialFolder folder);

// The folder's path without a trailing "/", or nothing when the desktop has no counterpart or
// the environment names no home to find it under. An XDG variable counts only when it holds an
// absolute path; empty, relative or unset, its default under $HOME is used:
//   Trash          $XDG_DATA_HOME/Trash (the whole trash: files/ with their info/ entries)
std::optional<std::string> SpecialFolderPath(SpecialFolder folder, const PlaceEnvironment& env);

} // namespace swh
