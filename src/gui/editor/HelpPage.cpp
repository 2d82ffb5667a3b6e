// SPDX-License-Identifier: MIT
#include "gui/editor/HelpPage.h"

#include "desktop/DataFolder.h"

#include "system/ExecutableFolder.h"
#include "system/FileOps.h"

namespace swh {

// Both candidates take the executable's folder as their base. HelpPagePath tries them in this
// order, so a page beside the executable wins over the installed one.
std::vector<std::string> HelpPageCandidates() {
    const std::string folder = ExecutableFolder();
    return {
        folder + "help/index.html",
        InstalledShareFolder(folder) + "help/index.html",
    };
}

// Returns nothing when neither candidate exists as a file.
std::optional<std::string> HelpPagePath() {
    for (const std::string& candidate : HelpPageCandidates())
        if (FileExists(candidate))
            return candidate;
    return std::nullopt;
}

} // namespace swh
