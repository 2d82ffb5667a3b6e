// SPDX-License-Identifier: MIT
#include "gui/editor/FolderHistory.h"

#include "system/Cp932.h"
#include "system/FolderStatus.h"
#include "system/HostPath.h"

namespace swh {

// "/a" and "b" give "/a/b"; "/a/" and "b" give "/a/b". An empty folder gives "/b".
std::string JoinFolderPath(const std::string& folder, const std::string& name) {
    if (!folder.empty() && FindLastMark(folder, '/') == folder.size() - 1)
        return folder + name;
    return folder + "/" + name;
}

namespace {

// "/a/b" appends "/b" to the history and gives "/a"; "/a" appends "/a" and gives "/". A text
// without "/", and "/", return unchanged and leave the history as it was.
std::string Reverse(std::string& history, const std::string& folder) {
    const std::size_t slash = FindLastMark(folder, '/');
    if (slash == std::string::npos || folder == "/")
        return folder;
    history += folder.substr(slash);
    return slash == 0 ? std::string("/") : folder.substr(0, slash);
}

// Takes the name after the history's last "/": with history "/b/c" and folder "/a" the target is
// "/a/c". If that folder exists, the history becomes "/b". If it does not, the whole history is
// dropped, since the names left are no longer below the current folder.
std::string Forward(std::string& history, const std::string& folder) {
    if (history.empty())
        return folder;
    const std::size_t slash = FindLastMark(history, '/');
    const std::string target = JoinFolderPath(folder, history.substr(slash + 1));
    if (!IsExistingFolder(HostPathFromCp932(target))) {
        history.clear();
        return folder;
    }
    history.erase(slash);
    return target;
}

} // namespace

std::string MoveInFolderHistory(std::string& history, const std::string& folder,
                                HistoryDirection direction) {
    return direction == HistoryDirection::Reverse ? Reverse(history, folder)
                                                  : Forward(history, folder);
}

} // namespace swh
