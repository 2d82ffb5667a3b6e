// SPDX-License-Identifier: MIT
#pragma once
// Reading a whole file from a descriptor: read() may give part of it, or be interrupted by a
// signal, and a table of the kernel's (/proc) has no size to ask for beforehand.
#include "system/Result.h"

#include <string>

namespace swh {

// Reads `fd` from its start to its end into `text` (replacing what it held), whatever the
// descriptor's offset, so a descriptor kept open can be read again; 0 when done, else the errno
// of the read that failed.
int ReadAll(int fd, std::string& text);

// Reads the regular file at `hostPath` whole into `text` (replacing what it held). A missing file
// fails at Step::Open with ENOENT, which a caller that may find none tells apart from the rest.
Result ReadWholeFile(const std::string& hostPath, std::string& text);

} // namespace swh
