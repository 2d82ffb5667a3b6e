// SPDX-License-Identifier: MIT
#include "gui/editor/FolderContents.h"

#include "gui/qt/QtText.h"
#include "system/Cp932.h"
#include "system/FolderListing.h"
#include "system/HostPath.h"

#include <QCollator>
#include <algorithm>
#include <numeric>
#include <string_view>

namespace swh {
namespace {

// What a folder's caption begins with.
constexpr std::string_view FolderMark = "[dir]";

// A name as the system's text shows it: converted to CP932 and back, so a character without a
// Shift-JIS form shows as "?", as in the logs; control characters too, so no name breaks a line.
QString ShownName(const std::string& hostName, bool& exact) {
    // Most names are printable ASCII, which both conversions leave as they are.
    if (std::all_of(hostName.begin(), hostName.end(),
                    [](char c) { return c >= 0x20 && c < 0x7F; })) {
        exact = true;
        return QString::fromLatin1(hostName.data(), static_cast<qsizetype>(hostName.size()));
    }
    // One round trip gives both what is shown and whether it names the entry exactly.
    const std::string back = Utf8FromCp932(Cp932FromHostName(hostName));
    exact = back == hostName;
    QString shown = QString::fromUtf8(back.data(), static_cast<qsizetype>(back.size()));
    for (QChar& c : shown) {
        if (c.category() == QChar::Other_Control) {
            c = QLatin1Char('?');
            exact = false;
        }
    }
    return shown;
}

// The bytes of the captions ("[dir]" and the name for a folder) compared without making them.
bool CaptionBytesBefore(const FolderListingEntry& a, const FolderListingEntry& b) {
    if (a.IsFolder == b.IsFolder)
        return a.HostName < b.HostName;
    // "[dir]" and the folder's name against the file's name.
    const std::string_view folder = a.IsFolder ? a.HostName : b.HostName;
    const std::string_view file = a.IsFolder ? b.HostName : a.HostName;
    const std::string_view fileStart = file.substr(0, FolderMark.size());
    bool folderFirst;
    if (const int order = FolderMark.substr(0, fileStart.size()).compare(fileStart); order != 0)
        folderFirst = order < 0;
    else if (file.size() < FolderMark.size())
        folderFirst = false; // the file's name is where "[dir]" begins
    else
        folderFirst = folder < file.substr(FolderMark.size());
    return a.IsFolder == folderFirst;
}

} // namespace

std::vector<FolderContentsEntry> ReadFolderContents(const QString& folderText) {
    const QByteArray utf8 = folderText.toUtf8();
    const std::string_view typed(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    // A text the system cannot hold would be read as another path.
    if (!HasCp932Form(typed))
        return {};
    std::vector<FolderListingEntry> listed =
        ListFolderEntries(HostPathFromCp932(Cp932FromUtf8(typed)));

    QCollator collator;
    std::vector<FolderContentsEntry> entries;
    entries.reserve(listed.size());
    const auto add = [&entries](const FolderListingEntry& item) {
        FolderContentsEntry entry;
        entry.IsFolder = item.IsFolder;
        entry.Name = ShownName(item.HostName, entry.Exact);
        entry.Caption = item.IsFolder
                            ? QLatin1String(FolderMark.data(), FolderMark.size()) + entry.Name
                            : entry.Name;
        entries.push_back(std::move(entry));
    };
    if (collator.locale().language() == QLocale::C) {
        // In the C locale (a bare session's, a script's) the names are in the order of their
        // bytes, as ls gives them there: the listing is put in that order as it is, and the
        // entries made in it.
        std::sort(listed.begin(), listed.end(),
                  [](const FolderListingEntry& a, const FolderListingEntry& b) {
                      return CaptionBytesBefore(a, b);
                  });
        for (const FolderListingEntry& item : listed)
            add(item);
        return entries;
    }
    for (const FolderListingEntry& item : listed)
        add(item);
    // Each caption's collation key is made once; sorting then compares keys only.
    std::vector<QCollatorSortKey> keys;
    keys.reserve(entries.size());
    for (const FolderContentsEntry& entry : entries)
        keys.push_back(collator.sortKey(entry.Caption));
    std::vector<std::size_t> order(entries.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return keys[a].compare(keys[b]) < 0; });
    std::vector<FolderContentsEntry> sorted;
    sorted.reserve(entries.size());
    for (std::size_t i : order)
        sorted.push_back(std::move(entries[i]));
    return sorted;
}

} // namespace swh
