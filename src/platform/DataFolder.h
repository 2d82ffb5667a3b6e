#pragma once
// The folder that holds setting.ini, ClearLog/ and ErrorLog/. The system keeps them beside the
// executable; a system-wide install cannot offer that (the folder is not the user's to write),
// and every save and log would fail there. Then one per-user folder takes its place, with the
// same layout inside.
#include <string>

namespace swh {

// The rule: the executable's folder when it is writable, else $XDG_DATA_HOME/sorrelwickhaven/
// (an absolute $XDG_DATA_HOME only), else $HOME/.local/share/sorrelwickhaven/; the executable's
// folder again when neither variable helps. Every folder ends with "/".
std::string ChooseDataFolder(const std::string& executableFolder, bool executableFolderWritable,
                             const char* xdgDataHome, const char* home);

// Decides the data folder once, at start, and creates a per-user folder (mode 0700) when chosen.
void DecideDataFolder();

// The folder decided at start; the executable's folder before the decision, as in tests, which
// point the executable folder at a folder of their own.
std::string DataFolder();

} // namespace swh
