// SPDX-License-Identifier: MIT
#pragma once
// Start at login: the desktop's autostart entry "Sorrelwickhaven.desktop" for the running
// executable, made or removed as the option "スタートアップに登録する" says. An entry of any other
// name in the autostart folder is never touched.
#include <QString>
#include <optional>
#include <string>

// Creates or replaces the entry when `registStartup` is set, else removes it if it is there (a
// link at its name is removed itself, never its target). Nothing is done when the autostart
// folder cannot be determined. An entry that cannot be written anew takes the older one at its
// name with it, so no login starts what that one named. A failure gives the message that tells
// the user which file, why, and what starts at login now; the option keeps the user's choice,
// and the next application tries again.
std::optional<QString> ApplyStartupRegistration(bool registStartup);

// Writes one entry at `linkPath` that starts `targetPath` (by its bare name when $PATH finds that
// very file), with `description` as its comment and the program's icon; an older entry there, or a
// link at that name, is replaced atomically, and a link's target is never written. A path that an
// entry cannot hold (a control character, bytes that are not UTF-8) writes nothing and gives
// EILSEQ. 0, or the errno of the step that failed.
int CreateStartupShortcut(const std::string& linkPath, const std::string& description,
                          const std::string& targetPath);
