// SPDX-License-Identifier: MIT
#include "system/ApplicationTitle.h"

namespace swh {
namespace {

// A function-local static, so the title exists on first use; it stays empty until
// SetApplicationTitle is called.
std::string& Title() {
    static std::string title;
    return title;
}

} // namespace

std::string DefaultApplicationTitle(const std::string& executableFileName) {
    // With no dot, find gives npos and substr keeps the whole name: "CLEANER.EXE" becomes
    // "CLEANER", then "Cleaner".
    std::string title = executableFileName.substr(0, executableFileName.find('.'));
    // Starts at 1, so the first letter keeps its case; only ASCII A–Z are lowered, and UTF-8 bytes
    // pass unchanged.
    for (std::size_t i = 1; i < title.size(); ++i)
        if (title[i] >= 'A' && title[i] <= 'Z')
            title[i] = static_cast<char>(title[i] - 'A' + 'a');
    return title;
}

void SetApplicationTitle(const std::string& titleUtf8) {
    Title() = titleUtf8;
}

const std::string& ApplicationTitle() {
    return Title();
}

} // namespace swh
