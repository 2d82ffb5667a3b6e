// SPDX-License-Identifier: MIT
#pragma once
// Settings, lists and logs are regular files. Anything else at their names (a FIFO, a device, a
// socket) could block an open or a read for ever, so it counts as a file that cannot be opened.

namespace swh {

// Opens `hostPath` with `flags` (and `createMode`, less the umask, when they create it) without
// waiting on whatever the name holds; returns a descriptor of a regular file (for which
// O_NONBLOCK, left set, changes nothing), or -1 with errno set.
int OpenRegularFile(const char* hostPath, int flags, unsigned createMode = 0666);

} // namespace swh
