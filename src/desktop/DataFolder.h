// SPDX-License-Identifier: MIT
#pragma once
// The folder that holds setting.ini, ClearLog/ and ErrorLog/. The system keeps them beside the
// executable, and so does a copy run where it was built or unpacked. An installed copy's folder
// belongs to the package and to every user of the machine, even when the one running it (root)
// could write there, so an installed copy keeps the same layout in one per-user folder instead.
#include <optional>
#include <string>

namespace swh {

// The program's data folder of an installation, share/sorrelwickhaven/ beside the bin/ that
// holds the executable ("/usr/bin/" gives "/usr/share/sorrelwickhaven/"); its help page lies
// there, and the mark of an installed copy.
std::string InstalledShareFolder(const std::string& executableFolder);

// The file that `cmake --install` (and so the package) puts in the installed share folder.
inline constexpr const char* InstalledMarkerName = "installed";

// True when the installed share folder beside the executable's bin/ holds the marker as a regular
// file. A copy run where it was built or unpacked has none.
bool IsInstalledCopy(const std::string& executableFolder);

// The rule: the executable's folder for a copy that was not installed; for an installed copy
// $XDG_DATA_HOME/sorrelwickhaven/ (an absolute $XDG_DATA_HOME only), else
// `homeFolder`/.local/share/sorrelwickhaven/, and nothing when neither names a folder. Every
// folder ends with "/".
std::optional<std::string> ChooseDataFolder(const std::string& executableFolder, bool installed,
                                            const char* xdgDataHome, const std::string& homeFolder);

// Creates `folder` and the missing levels above it for the user alone (0700). Nothing when the
// folder is there afterwards, else why it cannot be used (something else in its place, no right
// to create it).
std::optional<std::string> MakeDataFolder(const std::string& folder);

// Decides the data folder once, at start, and creates the per-user folder when chosen. Nothing
// when the decision stands, else the one line to show before ending: an installed copy with
// nowhere to keep its data would otherwise run without settings and lose what it logs.
std::optional<std::string> DecideDataFolder();

// The folder decided at start; the executable's folder before the decision, as in tests, which
// point the executable folder at a folder of their own.
std::string DataFolder();

// setting.ini in the data folder (host bytes).
std::string SettingsFilePath();

} // namespace swh
