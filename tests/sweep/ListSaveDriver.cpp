// SPDX-License-Identifier: MIT
// Saves a list the way the editor's save does, for the fault sweep: reads LIST, adds one item and
// writes it back in place through the same atomic save. Headless and without Qt, so that a sweep
// can fail each of the save's file calls in turn and look at what stands afterwards.
//
//   swh_sweep_list_save LIST   exit 0 when saved; 1 with the reason on standard error when not
#include "core/list/ListFile.h"
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: swh_sweep_list_save LIST\n", stderr);
        return 2;
    }
    const std::string path = argv[1];
    swh::ListFileContents list = swh::LoadListFile(path);
    if (!list.Read) {
        std::fprintf(stderr, "%s: cannot be read: %s\n", path.c_str(),
                     std::strerror(list.Read.Error()));
        return 1;
    }
    list.Items.push_back(swh::ListItem{"added", "/tmp/added", "\x8a\xd4\x8a\x75\x8e\x77\x92\xe8",
                                       "1\x95\xaa", "keep"});
    const swh::SaveResult saved = swh::WriteListFile(path, list.Items);
    if (!saved) {
        std::fprintf(stderr, "%s: not saved: %s\n", path.c_str(), std::strerror(saved.Error()));
        return 1;
    }
    return 0;
}
