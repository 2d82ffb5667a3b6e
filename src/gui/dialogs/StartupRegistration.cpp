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

// Why the entry could not be written or removed, in the user's words.
QString Reason(int error) {
    if (error == EILSEQ)
        return QCoreApplication::translate(
            "StartupRegistration",
            "プログラムのパスに、スタートアップの項目に書けない文字（改行など）があります");
    return swh::QStringFromCp932(swh::ErrorReasonText(error));
}

} // namespace

int CreateStartupShortcut(const std::string& linkPath, const std::string& description,
                          const std::string& targetPath) {
    const auto text = swh::AutostartEntryText(
        "Sorrelwickhaven", swh::CommandForExecutable(targetPath, std::getenv("PATH")), description,
        IconName);
    if (!text)
        return EILSEQ;
    const std::string folder = linkPath.substr(0, linkPath.rfind('/'));
    if (!swh::CreateFolderWithParents(folder, 0700)) {
        // A name on the way taken by something that is not a folder is what stands in the way.
        const int error = errno;
        return error == 0 || error == EEXIST ? ENOTDIR : error;
    }
    // The entry's own name is replaced: a link planted there must not carry the text elsewhere.
    return swh::WriteFileAtomically(linkPath, *text, swh::LinkAtPath::Replace).Error();
}

std::optional<QString> ApplyStartupRegistration(bool registStartup) {
    const auto folder = swh::AutostartFolder();
    if (!folder)
        return std::nullopt;
    const std::string linkPath = *folder + EntryFileName;
    const QString shownPath = swh::QStringFromHostName(linkPath);
    if (!registStartup) {
        if (!swh::PathExists(linkPath) || swh::DeleteFile(linkPath)) // a link goes itself
            return std::nullopt;
        const int error = errno;
        return QCoreApplication::translate("StartupRegistration",
                                           "スタートアップの登録を解除できませんでした（") +
               Reason(error) + QCoreApplication::translate("StartupRegistration", "）。\n") +
               shownPath;
    }
    const int error = CreateStartupShortcut(linkPath, EntryComment, swh::ExecutablePath());
    if (error == 0)
        return std::nullopt;
    // An older entry left in place would start what it names at the next login: another copy of
    // the program, elsewhere, or whatever someone put there. A folder at the name is no entry.
    int removeError = 0;
    if (swh::PathExists(linkPath) && !swh::FolderExists(linkPath) && !swh::DeleteFile(linkPath))
        removeError = errno;
    QString text = QCoreApplication::translate("StartupRegistration",
                                               "スタートアップに登録できませんでした（") +
                   Reason(error) + QCoreApplication::translate("StartupRegistration", "）。\n") +
                   shownPath + "\n";
    if (removeError == 0)
        return text +
               QCoreApplication::translate("StartupRegistration", "ログイン時には起動されません。");
    return text +
           QCoreApplication::translate("StartupRegistration",
                                       "以前からある項目を削除できませんでした（") +
           Reason(removeError) +
           QCoreApplication::translate(
               "StartupRegistration",
               "）。ログイン時にはその項目に書かれたプログラムが起動します。");
}
