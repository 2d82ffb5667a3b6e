// SPDX-License-Identifier: MIT
#pragma once
// LastRuns.txt in the data folder: the run times of every list's interval items, a file of our
// own so that the list file and setting.ini stay as every reader of theirs expects. One item a
// line, seven fields separated by tabs:
//
//   list-path  name  folder  kind  schedule-text  first-seen  last-run
//
// The first five are CP932 bytes as the list holds them; a '%', tab, line feed, carriage return
// or '#' within one is written as '%' and two hex digits, so that every record is one line and no
// line starts as a comment. None of those bytes is ever the second byte of a CP932 character, so
// escaping byte by byte leaves every character whole. The times are seconds since the epoch; the
// last run is empty until the item has run on schedule. Lines starting with '#' are comments.
// No Qt.
#include "core/schedule/RunRecord.h"
#include "system/AtomicFile.h"
#include "system/Result.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace swh {

struct LastRunsContents {
    RunRecord Record;
    // Lines that could not be read (cut short by hand or by a failing disk): passed over.
    std::size_t BrokenLines = 0;
};

std::string FormatLastRuns(const RunRecord& record);
LastRunsContents ParseLastRuns(std::string_view bytes);

// Reads the file into `contents`; a missing file is an empty record. Anything else that keeps
// the file from being read is the result, with `contents` empty.
Result ReadLastRunsFile(const std::string& hostPath, LastRunsContents& contents);
// Replaces the file whole, atomically.
SaveResult WriteLastRunsFile(const std::string& hostPath, const RunRecord& record);

} // namespace swh
