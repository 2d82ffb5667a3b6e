// SPDX-License-Identifier: MIT
#include "core/cleaning/PurgeLog.h"

#include "system/FileOps.h"
#include "system/HostPath.h"

#include <cerrno>

namespace swh {

// Nothing purged writes nothing: neither the folder nor the file is made.
Result WritePurgeLog(const std::string& dataFolder, const std::vector<MovedEntry>& purged,
                     TDateTime now) {
    if (purged.empty())
        return {};
    const std::string folder = dataFolder + "PurgeLog";
    // A folder that is already there (EEXIST) is the usual case after the first purge, not a
    // failure.
    if (const Result made = CreateFolder(folder, 0700); !made && made.Error() != EEXIST)
        return made;
    const std::string stamp = FormatDateTime("yyyy/mm/dd hh:mm\t", now);
    // All lines are built first, sharing one stamp and each ending in CR LF, then appended in one
    // call.
    std::string lines;
    for (const MovedEntry& entry : purged)
        lines += stamp + (entry.IsFolder ? "[DIR] " : "[File] ") +
                 Cp932FromHostName(entry.OriginalPath) + "\r\n";
    AppendingFile log;
    if (const Result opened = log.Open(folder + "/Purge.log"); !opened)
        return opened;
    return log.Append(lines);
}

} // namespace swh
