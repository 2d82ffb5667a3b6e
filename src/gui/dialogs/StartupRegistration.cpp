// SPDX-License-Identifier: MIT
#include "gui/dialogs/StartupRegistration.h"

#include "desktop/AutostartEntry.h"
#include "gui/qt/QtText.h"
#include "system/AtomicFile.h"
#include "system/ErrorText.h"
#include "system/ExecutableFolder.h"
#include "system/FileOps.h"
#include "system/HostPath.h"

#include <cerrno>
#include <cstdlib>

#include <QCoreApplication>

namespace {

constexpr const char* EntryFileName = "/Sorrelwickhaven.desktop";
// What the session's list of programs started at login says of the entry.
constexpr const char* EntryComment = "指定したフォルダの中身を定期的に削除します";
// The icon's name in the desktop's icon theme, where an install puts it.
constexpr const char* IconName = "sorrelwickhaven";

} // namespace

int CreateStartupShortcut(const std::string& linkPath, const std::string& description,
                          const std::string& targetPath) {
    const auto text = swh::AutostartEntryText(
        "Sorrelwickhaven", swh::CommandForExecutable(targetPath, std::getenv("PATH")), description,
        IconName);
    if (!text)
        return 0;
    const std::string folder = linkPath.substr(0, linkPath.rfind('/'));
    if (!swh::CreateFolderWithParents(folder, 0700)) {
        // A name on the way taken by something that is not a folder is what stands in the way.
        const int error = errno;
        return error == 0 || error == EEXIST ? ENOTDIR : error;
    }
    // The entry's own name is replaced: a link planted there must not carry the text elsewhere.
    return swh::WriteFileAtomically(linkPath, *text, swh::LinkAtPath::Replace).Error;
}

std::optional<QString> ApplyStartupRegistration(bool registStartup) {
    const auto folder = swh::AutostartFolder();
    if (!folder)
        return std::nullopt;
    const std::string linkPath = *folder + EntryFileName;
    int error = 0;
    if (registStartup)
        error = CreateStartupShortcut(linkPath, EntryComment, swh::ExecutablePath());
    else if (swh::PathExists(linkPath) && !swh::DeleteFile(linkPath)) // a link goes itself
        error = errno;
    if (error == 0)
        return std::nullopt;
    return (registStartup
                ? QCoreApplication::translate("StartupRegistration",
                                              "スタートアップに登録できませんでした（")
                : QCoreApplication::translate("StartupRegistration",
                                              "スタートアップの登録を解除できませんでした（")) +
           swh::QStringFromCp932(swh::ErrorReasonText(error)) +
           QCoreApplication::translate("StartupRegistration", "）。\n") +
           swh::QStringFromHostName(linkPath);
}
