// SPDX-License-Identifier: MIT
#include "core/cleaning/WholeFolderScan.h"

#include "core/cleaning/AgeGuard.h"
#include "core/cleaning/TrashAccess.h"
#include "system/ChangeWatch.h"
#include "system/Directory.h"
#include "system/HostPath.h"

#include <algorithm>
#include <string_view>
#include <tuple>
#include <unistd.h>

namespace swh {
namespace {

// A folder of the scan in progress.
struct ScanFrame {
    Directory Folder;
    std::vector<DirectoryEntry> Entries;
    std::size_t Next = 0;
    std::string HostName;
    std::string RelativePath;
    std::uint64_t Inode = 0;
    bool Whole = true;
    std::size_t First = 0; // its first entry in the scan's notes
    // The folders inside it found whole, while it may still be: [first, end) of the notes each.
    std::vector<std::pair<std::size_t, std::size_t>> WholeInside;
};

std::string Join(const std::string& folder, const std::string& name) {
    return folder.empty() ? name : folder + "/" + name;
}

} // namespace

FolderScan ScanFolder(const Directory& folder, const std::string& hostName,
                      const std::string& relativePath, const WholeFolderRules& rules) {
    FolderScan scan;
    std::vector<ScannedEntry> notes;
    const bool guardsAge = rules.KeepChangedAfter.tv_sec != 0;
    // The check of a folder moved whole looks again only at what could change its verdict: a file
    // named or written into it is a new name or a new inode in the listing itself, and a file
    // rewritten in place matters only to the age guard. Each file's bytes were counted by the scan
    // that chose the folder.
    const bool looksAtFiles = rules.Watch == nullptr || guardsAge;
    const unsigned me = ::geteuid();
    // What another user owns may not be the user's to move: the walk decides each of those alone.
    const auto mine = [me](const EntryStatus& status) { return me == 0 || status.Owner == me; };

    std::vector<ScanFrame> stack;
    const auto enter = [&](Directory opened, const std::string& name, const std::string& path,
                           bool whole) {
        ScanFrame frame{std::move(opened), {}, 0, name, path, 0, whole, notes.size(), {}};
        if (rules.Watch != nullptr && !rules.Watch->Add(frame.Folder))
            frame.Whole = false;
        const std::optional<EntryStatus> status = frame.Folder.Status();
        if (!status || !mine(*status) || !frame.Folder.ReadEntries(frame.Entries))
            frame.Whole = false;
        frame.Inode = status ? status->Inode : 0;
        if (rules.AfterListingForTesting)
            rules.AfterListingForTesting(path);
        stack.push_back(std::move(frame));
    };
    // A descriptor of the scan's own, so the caller's stays where it is.
    Directory root = Directory::OpenChildOf(folder.Descriptor(), ".");
    const bool opened = root.IsOpen();
    enter(std::move(root), hostName, relativePath, opened);

    bool gaveUp = false;
    while (!stack.empty()) {
        ScanFrame& top = stack.back();
        if (notes.size() > rules.MostEntries || (rules.StopRequested && rules.StopRequested())) {
            gaveUp = true;
            break;
        }
        if (top.Next == top.Entries.size()) {
            // Done: the folder itself after what it holds.
            ScanFrame done = std::move(top);
            stack.pop_back();
            notes.push_back({done.HostName, done.RelativePath, true, done.Inode, 0});
            if (stack.empty()) {
                if (done.Whole)
                    done.WholeInside = {{done.First, notes.size()}};
                for (const auto& [first, end] : done.WholeInside) {
                    WholeFolder whole;
                    whole.Entries.assign(std::make_move_iterator(notes.begin() + first),
                                         std::make_move_iterator(notes.begin() + end));
                    for (const ScannedEntry& entry : whole.Entries)
                        if (!entry.IsFolder) {
                            ++whole.Files;
                            whole.Bytes += entry.Size;
                        }
                    if (done.Whole)
                        scan.Root = std::move(whole);
                    else
                        scan.Inner.emplace(whole.Entries.back().Inode, std::move(whole));
                }
                break;
            }
            ScanFrame& parent = stack.back();
            if (done.Whole) {
                parent.WholeInside.emplace_back(done.First, notes.size());
            } else {
                // Only the largest whole folders are kept; the parent no longer goes whole, and
                // neither does anything above it.
                parent.Whole = false;
                parent.WholeInside.insert(parent.WholeInside.end(), done.WholeInside.begin(),
                                          done.WholeInside.end());
            }
            continue;
        }
        const DirectoryEntry entry = top.Entries[top.Next++];
        const std::string path = Join(top.RelativePath, entry.HostName);
        if (entry.Kind != EntryKind::Folder) {
            std::optional<EntryStatus> status;
            if (looksAtFiles)
                status = top.Folder.StatusOf(entry.HostName);
            const bool goes =
                (!looksAtFiles || (status && mine(*status) &&
                                   !(guardsAge && IsChangedAfter(*status, rules.KeepChangedAfter) &&
                                     !IsTakenByCap(*status, rules.CapTakes)))) &&
                rules.Exclusions->MatchingPattern(Cp932FromHostName(entry.HostName)) == nullptr;
            if (!goes)
                top.Whole = false;
            // Both scans name a file by its listed inode, so that they compare alike.
            notes.push_back(
                {entry.HostName, path, false, entry.ListedInode, status ? status->Size : 0});
            continue;
        }
        Directory child = top.Folder.OpenChild(entry.HostName);
        if (!child.IsOpen() || child.IsMountPointBelow(top.Folder) ||
            child.IsOnPseudoFileSystem() ||
            (rules.Trash != nullptr && rules.Trash->IsTrashFolder(child, entry.HostName))) {
            top.Whole = false; // the walk leaves it, or cannot enter it
            continue;
        }
        enter(std::move(child), entry.HostName, path, true);
    }
    if (gaveUp || notes.size() > rules.MostEntries)
        return {};
    return scan;
}

bool SameTree(const WholeFolder& a, const WholeFolder& b) {
    if (a.Entries.size() != b.Entries.size())
        return false;
    using Key = std::tuple<std::string_view, std::uint64_t, bool>;
    const auto sortedKeys = [](const WholeFolder& folder) {
        std::vector<Key> keys;
        keys.reserve(folder.Entries.size());
        for (const ScannedEntry& entry : folder.Entries)
            keys.emplace_back(entry.RelativePath, entry.Inode, entry.IsFolder);
        std::sort(keys.begin(), keys.end());
        return keys;
    };
    return sortedKeys(a) == sortedKeys(b);
}

} // namespace swh
