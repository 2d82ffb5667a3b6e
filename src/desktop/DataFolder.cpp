// SPDX-License-Identifier: MIT
#include "desktop/DataFolder.h"

#include "desktop/DesktopPlaces.h"
#include "system/ExecutableFolder.h"
#include "system/FileOps.h"
#include "system/HomeFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace swh {
namespace {

// The decided folder, set only by a successful DecideDataFolder; while it is empty, DataFolder
// falls back to the executable's folder.
std::optional<std::string>& Decided() {
    static std::optional<std::string> folder;
    return folder;
}

} // namespace

std::string InstalledShareFolder(const std::string& executableFolder) {
    // The folder above by its text: "/usr/bin/" gives "/usr/"; the root folder stays itself.
    const std::size_t end = executableFolder.find_last_not_of('/');
    // For "/usr/bin/" the last non-slash is at 7 and the slash before it at 4, so the parent is
    // "/usr/"; for "/" end is npos and slash 0, so the parent is "/"; a text with no slash gives
    // an empty parent.
    const std::size_t slash = end == std::string::npos ? 0 : executableFolder.rfind('/', end);
    const std::string parent =
        slash == std::string::npos ? std::string() : executableFolder.substr(0, slash + 1);
    return parent + "share/sorrelwickhaven/";
}

bool IsInstalledCopy(const std::string& executableFolder) {
    // stat follows a symbolic link, so a link to a regular file counts as the marker, while a
    // folder of that name does not.
    struct stat st {};
    return ::stat((InstalledShareFolder(executableFolder) + InstalledMarkerName).c_str(), &st) ==
               0 &&
           S_ISREG(st.st_mode);
}

std::optional<std::string> ChooseDataFolder(const std::string& executableFolder, bool installed,
                                            const char* xdgDataHome,
                                            const std::string& homeFolder) {
    if (!installed)
        return executableFolder;
    // An empty home folder is passed as null, so XdgBaseFolder treats it as unset.
    const std::optional<std::string> dataHome = XdgBaseFolder(
        xdgDataHome, homeFolder.empty() ? nullptr : homeFolder.c_str(), "/.local/share");
    if (!dataHome)
        return std::nullopt;
    // A base folder of "/" is joined as empty, giving "/sorrelwickhaven/" rather than
    // "//sorrelwickhaven/".
    return (*dataHome == "/" ? "" : *dataHome) + "/sorrelwickhaven/";
}

std::optional<std::string> MakeDataFolder(const std::string& folder) {
    std::string path = folder;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    if (CreateFolderWithParents(path, 0700))
        return std::nullopt;
    // Once more, for the reason: the levels above are there now, or are what stands in the way.
    if (::mkdir(path.c_str(), 0700) == 0)
        return std::nullopt;
    // The reason is taken from mkdir's errno: EEXIST gets a wording of its own, and any other
    // errno its strerror text.
    if (errno == EEXIST)
        return std::string("something that is not a folder is in its place");
    return std::string(std::strerror(errno));
}

std::optional<std::string> DecideDataFolder() {
    const std::string executableFolder = ExecutableFolder();
    const bool installed = IsInstalledCopy(executableFolder);
    const std::optional<std::string> folder =
        ChooseDataFolder(executableFolder, installed, std::getenv("XDG_DATA_HOME"), HomeFolder());
    if (!folder)
        return std::string("sorrelwickhaven: no folder for the settings and logs: neither "
                           "$XDG_DATA_HOME nor a home folder is known");
    // Only an installed copy's folder is created; an uninstalled copy uses the executable's folder
    // as it is.
    if (installed) {
        if (const std::optional<std::string> reason = MakeDataFolder(*folder))
            return "sorrelwickhaven: cannot keep the settings and logs in " + *folder + ": " +
                   *reason;
    }
    // Decided is set only after every step succeeded, so a failure leaves DataFolder on the
    // executable's folder.
    Decided() = *folder;
    return std::nullopt;
}

std::string SettingsFilePath() {
    return DataFolder() + "setting.ini";
}

std::string DataFolder() {
    return Decided() ? *Decided() : ExecutableFolder();
}

} // namespace swh
