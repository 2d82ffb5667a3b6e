// SPDX-License-Identifier: MIT
#pragma once
// Whether the program has a display to show its windows on.

namespace swh {

// True on the offscreen platform (or the minimal one): the program runs as a headless cleaner,
// and what it would show is written to standard error instead.
bool HasNoDisplay();

} // namespace swh
