#include "gui/editor/HelpPage.h"

#include "system/ExecutableFolder.h"
#include "system/FileOps.h"

namespace swh {
namespace {

// The folder above `folder` by its text, both with their trailing "/": "/usr/lib/x/" gives
// "/usr/lib/"; the root folder stays itself.
std::string ParentFolder(const std::string& folder) {
    const std::size_t end = folder.find_last_not_of('/');
    if (end == std::string::npos)
        return "/";
    const std::size_t slash = folder.rfind('/', end);
    return slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
}

} // namespace

std::vector<std::string> HelpPageCandidates() {
    const std::string folder = ExecutableFolder();
    return {
        folder + "help/index.html",
        ParentFolder(ParentFolder(folder)) + "share/sorrelwickhaven/help/index.html",
    };
}

std::optional<std::string> HelpPagePath() {
    for (const std::string& candidate : HelpPageCandidates())
        if (FileExists(candidate))
            return candidate;
    return std::nullopt;
}

} // namespace swh
