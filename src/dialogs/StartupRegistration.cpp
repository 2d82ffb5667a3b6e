#include "dialogs/StartupRegistration.h"

#include "platform/AtomicFile.h"
#include "platform/AutostartEntry.h"
#include "platform/ExecutableFolder.h"
#include "platform/FileOps.h"
#include "platform/HostPath.h"

namespace {

constexpr const char* EntryFileName = "/Sorrelwickhaven.desktop";
// The icon's name in the desktop's icon theme, where an install puts it.
constexpr const char* IconName = "sorrelwickhaven";

} // namespace

void CreateStartupShortcut(const std::string& linkPath, const std::string& description,
                           const std::string& targetPath) {
    const auto text = swh::AutostartEntryText("Sorrelwickhaven", targetPath, description, IconName);
    if (!text)
        return;
    const std::string folder = linkPath.substr(0, linkPath.rfind('/'));
    if (!swh::CreateFolderWithParents(folder, 0700))
        return;
    // The entry's own name is replaced: a link planted there must not carry the text elsewhere.
    swh::WriteFileAtomically(linkPath, *text, swh::LinkAtPath::Replace);
}

void ApplyStartupRegistration(bool registStartup) {
    const auto folder = swh::AutostartFolder();
    if (!folder)
        return;
    const std::string linkPath = *folder + EntryFileName;
    if (registStartup)
        CreateStartupShortcut(linkPath, "", swh::ExecutablePath());
    else if (swh::PathExists(linkPath)) // a link there counts, dangling or not, and goes itself
        swh::DeleteFile(linkPath);
}
