// SPDX-License-Identifier: MIT
#pragma once
// Tells whether anything changed in a set of folders after each was added to the watch: an entry
// made, removed or renamed in one, a file in one written to or given other attributes. A look at
// a folder sees it as it was at that moment; the watch covers what comes after, until it is
// asked, so a look at a whole tree with each folder watched from before it is looked at tells
// what the tree holds at the moment the watch is asked. Built on the kernel's inotify.
#include "system/Directory.h"

#include <vector>

namespace swh {

class ChangeWatch {
public:
    // Opens the watch; IsOpen() says whether the kernel gave one (a user's number of them is
    // limited).
    ChangeWatch();
    ~ChangeWatch();
    ChangeWatch(const ChangeWatch&) = delete;
    ChangeWatch& operator=(const ChangeWatch&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    // Watches `folder` from now on; false when it cannot be (the watch is closed, the user's
    // number of watched folders is used up, /proc is not there).
    bool Add(const Directory& folder);
    // True when anything changed in a watched folder since it was added, or when that is not
    // known any more (the kernel dropped what it had to say, the watch is closed).
    bool SawChange() const;
    // Stops watching every folder and forgets what they did, so that the watch serves the next
    // set of folders. Cheaper than a new watch: closing one waits for the kernel to let go of it.
    void Clear();

private:
    int fd_ = -1;
    std::vector<int> watched_;
};

} // namespace swh
