// SPDX-License-Identifier: MIT
#pragma once
// Writing a whole buffer to a descriptor: write() may take part of it, or be interrupted by a
// signal, and a write that takes nothing means the disk has no room left.
#include <string_view>

namespace swh {

// Writes every byte of `bytes` to `fd`; 0 when all were written, else the errno of the write that
// failed (ENOSPC for one that wrote nothing).
int WriteAll(int fd, std::string_view bytes);

} // namespace swh
