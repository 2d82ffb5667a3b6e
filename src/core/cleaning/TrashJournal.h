// SPDX-License-Identifier: MIT
#pragma once
// The record of what this program moved into the trashes, a file of its own in the data folder
// (MovedToTrash.txt, beside setting.ini, never inside the files it shares with others). Appended
// to only, one line at a time with one write, so that the resident program and a run from the
// command line can both write it, and a crash costs at most the line being written:
//
//   M  run  moved-at  item  trash  name-in-trash  original-path  record-path  deletion-date
//      bytes  f|d  device  inode                                   an entry moved
//   F  trash  name-in-trash                                        it is ours no more
//   R  run  at  item  0|1                                          a run of an item that removed
//                                                                  something (1: into the trash)
//
// Fields are separated by tabs; a tab, line feed, carriage return or backslash within one is
// written as \t, \n, \r or \\. A line is written after what it tells has happened: a crash between
// the two leaves at worst an entry of ours unrecorded, which is never purged or restored but by
// hand. Whoever acts on a record first checks that the entry in the trash is still that entry.
//
// Writers hold a shared lock on the file while they have it open; when most of its lines tell of
// nothing that stands any more, it is rewritten with what stands (atomically, under an exclusive
// lock), and only while nobody writes it, so that no line is ever written into a replaced file.
#include "core/cleaning/TrashAccess.h"
#include "system/Result.h"

#include <ctime>
#include <string>
#include <vector>

namespace swh {

// What the record says, read in order.
struct TrashRecordState {
    struct ItemRun {
        std::string Run;
        std::string Item; // CP932
        bool IntoTrash = false;
    };
    std::vector<MovedEntry> Entries; // the entries still ours, oldest first
    std::vector<ItemRun> Runs;       // oldest first
    Result Read;                     // why the file could not be read, if it could not
    std::size_t Lines = 0;           // the lines read, standing or not
};

class TrashJournal {
public:
    // The record in the data folder `dataFolder` (host, ending in "/").
    static std::string PathIn(const std::string& dataFolder);

    explicit TrashJournal(std::string hostPath) : path_(std::move(hostPath)) {}
    ~TrashJournal();
    TrashJournal(TrashJournal&& other) noexcept;
    TrashJournal& operator=(TrashJournal&&) = delete;
    TrashJournal(const TrashJournal&) = delete;

    // Each opens the file for appending when not yet open, and writes one line.
    Result Moved(const MovedEntry& entry);
    Result Forget(const std::string& trashFolder, const std::string& trashName);
    Result ItemRan(const std::string& run, std::time_t at, const std::string& item, bool intoTrash);

    // What the file says now. A missing file is an empty record; a line that cannot be read is
    // passed over (a crash cut it short).
    TrashRecordState Load() const;

    // Rewrites the file with only what stands, when more than half of its lines tell of what
    // is gone and no other process has it open for writing; else leaves it. This object's own
    // writing is over: a later line opens the file again.
    Result CompactWhenWasteful();

    const std::string& Path() const { return path_; }

private:
    Result AppendLine(std::string line);
    Result OpenForAppending();

    std::string path_;
    int fd_ = -1; // open for appending, with a shared lock
};

// A run's name in the record: the moment, the process and a count, so two processes never give
// the same.
std::string NewRunName(std::time_t now);

} // namespace swh
