// SPDX-License-Identifier: MIT
#pragma once
// Reading part of a file that may be too large to read whole (a log grown over years): a range of
// it, or its newest end. By pread, so the descriptor's offset neither matters nor moves.
#include <cstdint>
#include <string>

namespace swh {

// Up to `length` bytes from `offset` into `text` (replacing what it held), fewer where the file
// ends first. 0 when done, else the errno of the call that failed.
int ReadRange(int fd, std::uint64_t offset, std::size_t length, std::string& text);

// The file's last `maxBytes` bytes (all of it when it is no longer) into `text`; `start` is where
// they begin in the file. 0 when done, else the errno of the call that failed.
int ReadTail(int fd, std::size_t maxBytes, std::string& text, std::uint64_t& start);

} // namespace swh
