// SPDX-License-Identifier: MIT
#pragma once
// Writing a whole buffer to a descriptor: write() may take part of it, or be interrupted by a
// signal, and a write that takes nothing means the disk has no room left.
#include "system/Result.h"

#include <string_view>

namespace swh {

// Writes every byte of `bytes` to `fd`; a failed write says why (ENOSPC for one that wrote
// nothing).
Result WriteAll(int fd, std::string_view bytes);

} // namespace swh
