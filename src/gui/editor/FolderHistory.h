// SPDX-License-Identifier: MIT
#pragma once
// The way up and back down of the folder contents view's two buttons, as plain text rules with no
// widget. Folder texts and the history are CP932; "/" is never the second byte of a character.
#include <string>

namespace swh {

enum class HistoryDirection {
    Reverse, // up to the parent folder, remembering the name left
    Forward, // back down into the folder most recently left
};

// `folder` joined with the entry `name` below it, without doubling a "/" that ends `folder`
// (so "/" and "sub" give "/sub").
std::string JoinFolderPath(const std::string& folder, const std::string& name);

// The folder text to go to from `folder`, updating `history`: the names that Reverse has left,
// each preceded by "/", the most recent last.
// Reverse: the part before the last "/", which it appends to the history with the name after it;
// a text without "/", and "/" itself, have no parent and stay. The parent of "/a" is "/", not an
// empty text, so going up never leaves the file system's tree.
// Forward: the folder joined with the history's last name when that folder exists, which drops
// the name from the history; otherwise the history is cleared and the text stays.
std::string MoveInFolderHistory(std::string& history, const std::string& folder,
                                HistoryDirection direction);

} // namespace swh
