// SPDX-License-Identifier: MIT
#pragma once
// What the folder contents view shows for a folder text: one entry per file or sub-folder, with
// its caption ("[dir]" and the name for a folder), in ascending locale-aware order of caption.
// QtCore only, no widgets, so the rules are testable without a window.
#include <QString>
#include <vector>

namespace swh {

struct FolderContentsEntry {
    QString Caption;
    // Kept beside the caption, so a file whose own name begins with "[dir]" is still a file.
    bool IsFolder = false;
    // The name as the system's text holds it, to step into the folder.
    QString Name;
    // False when the caption cannot name the entry exactly (a character without a Shift-JIS form,
    // a control character, bytes that are not UTF-8): stepping into it would name another folder.
    bool Exact = true;
};

// The entries of the folder named by `folderText`. An empty or relative text, a text with a
// character that the system's text cannot hold, and a folder that is missing or unreadable give
// no entries.
std::vector<FolderContentsEntry> ReadFolderContents(const QString& folderText);

} // namespace swh
