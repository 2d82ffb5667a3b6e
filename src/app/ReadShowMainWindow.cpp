// SPDX-License-Identifier: MIT
#include "app/ReadShowMainWindow.h"

#include "system/Cp932.h"
#include "system/HostPath.h"
#include "system/LineReader.h"

namespace swh {

// Only the first line for which ContainsText finds "ShowMainWindow" decides: "ShowMainWindow=0"
// gives false, while "ShowMainWindow=0 " or a line with no '=' gives true.
bool ReadShowMainWindow(LineReader& reader) {
    std::string line;
    while (reader.Next(line)) {
        if (!ContainsText(line, "ShowMainWindow"))
            continue;
        const std::size_t equals = FindMark(line, '=');
        const std::string_view value = equals == std::string::npos
                                           ? std::string_view(line)
                                           : std::string_view(line).substr(equals + 1);
        return value != "0";
    }
    // No such line means the window is shown.
    return true;
}

// A missing or unopenable file gives true, so the window is shown.
bool ReadShowMainWindow(const std::string& settingsHostPath) {
    if (!PathExists(settingsHostPath))
        return true;
    LineReader reader = LineReader::FromFile(settingsHostPath);
    if (!reader.IsOpen())
        return true;
    return ReadShowMainWindow(reader);
}

} // namespace swh
