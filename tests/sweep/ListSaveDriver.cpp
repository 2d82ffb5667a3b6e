// SPDX-License-Identifier: MIT
// Saves a list the way the editor's save does, for the fault sweep: reads LIST with its rules, adds
// one item with rules of its own and writes both back in place through the same save (the rules
// first, then the list). Headless and without Qt, so that a sweep can fail each of the save's file
// calls in turn and look at what stands afterwards.
//
//   swh_sweep_list_save LIST   exit 0 when saved; 1 with the reason on standard error when not
#include "core/list/ListDocument.h"
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: swh_sweep_list_save LIST\n", stderr);
        return 2;
    }
    const std::string path = argv[1];
    swh::LoadedList list = swh::LoadList(path);
    for (const auto& [read, file] : {std::pair{list.Read, path}, {list.RulesRead, list.RulesPath}})
        if (!read) {
            std::fprintf(stderr, "%s: cannot be read: %s\n", file.c_str(),
                         std::strerror(read.Error()));
            return 1;
        }
    swh::ItemRules rules;
    rules.Enabled = false;
    rules.KeepUnderBytes = swh::BytesPerGigabyte;
    list.Entries.push_back({swh::ListItem{"added", "/tmp/added", "\x8a\xd4\x8a\x75\x8e\x77\x92\xe8",
                                          "1\x95\xaa", "keep"},
                            rules});
    const swh::ListSaveResult saved = swh::SaveList(path, list.Entries);
    if (!saved) {
        std::fprintf(stderr, "%s: not saved: %s\n", saved.FailedPath.c_str(),
                     std::strerror(saved.Saved.Error()));
        return 1;
    }
    return 0;
}
