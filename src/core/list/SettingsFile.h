// SPDX-License-Identifier: MIT
#pragma once
// setting.ini: twelve CP932 lines with CR LF, then a line for each added option that is not at its
// default; written whole and read key by key.
#include "core/list/SettingData.h"
#include "system/AtomicFile.h"

#include <string>

namespace swh {

class LineReader;

// The exact bytes of the file for `data`.
std::string SettingsText(const ClassSettingData& data);

// Replaces the file atomically; on failure the old file stands and the result says why.
SaveResult WriteSettings(const std::string& hostPath, const ClassSettingData& data);

// Fills `data` from the file. A missing file leaves `data` as it was and is no failure: the first
// start has none. A file that is there but cannot be opened or read to its end is a failure, said
// in the result, and `data` holds what was read before it: whoever reads must not then write such
// a file back, which would put the defaults over the user's choices. Each line sets every field
// whose key name it contains, so the last line with a key wins. The options added after the
// twelve lines count only at the start of a line, and take their defaults when the file has no
// (readable) line for them.
Result ReadSettings(const std::string& hostPath, ClassSettingData& data);
void ReadSettings(LineReader& reader, ClassSettingData& data);

} // namespace swh
