/*
 * Picks the folder for the program's data once, at start. ChooseDataFolder applies the rule only
 * to values passed in, so it can be tried with any inputs. DecideDataFolder feeds it the
 * executable folder, whether that folder is writable, and the environment, then stores the answer.
 * DataFolder returns the stored answer, or the executable folder until DecideDataFolder has run.
 */
#include "platform/DataFolder.h"

#include "platform/ExecutableFolder.h"
#include "platform/FileOps.h"

#include <cstdlib>
#include <optional>
#include <unistd.h>

namespace swh {
namespace {

// Empty until DecideDataFolder stores its choice; DataFolder tests it on each call.
std::optional<std::string>& Decided() {
    static std::optional<std::string> folder;
    return folder;
}

bool IsAbsolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

} // namespace

std::string ChooseDataFolder(const std::string& executableFolder, bool executableFolderWritable,
                             const char* xdgDataHome, const char* home) {
    if (executableFolderWritable)
        return executableFolder;
    if (IsAbsolute(xdgDataHome))
        return std::string(xdgDataHome) + "/sorrelwickhaven/";
    if (IsAbsolute(home))
        return std::string(home) + "/.local/share/sorrelwickhaven/";
    return executableFolder;
}

void DecideDataFolder() {
    const std::string executableFolder = ExecutableFolder();
    const std::string folder =
        ChooseDataFolder(executableFolder, ::access(executableFolder.c_str(), W_OK) == 0,
                         std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    // The chosen folder ends with '/', which is cut before creating it:
    // "/home/me/.local/share/sorrelwickhaven/" is created as
    // "/home/me/.local/share/sorrelwickhaven". The result of the creation is not checked here.
    if (folder != executableFolder)
        CreateFolderWithParents(folder.substr(0, folder.size() - 1), 0700);
    Decided() = folder;
}

std::string DataFolder() {
    return Decided() ? *Decided() : ExecutableFolder();
}

} // namespace swh
