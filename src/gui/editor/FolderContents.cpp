// SPDX-License-Identifier: MIT
#include "gui/editor/FolderContents.h"

#include "gui/qt/QtText.h"
#include "system/Cp932.h"
#include "system/FolderListing.h"
#include "system/HostPath.h"

#include <QCollator>
#include <algorithm>
#include <numeric>

namespace swh {
namespace {

const QString FolderMark = QStringLiteral("[dir]");

// A name as the system's text shows it: converted to CP932 and back, so a character without a
// Shift-JIS form shows as "?", as in the logs; control characters too, so no name breaks a line.
QString ShownName(const std::string& hostName, bool& exact) {
    // Most names are printable ASCII, which both conversions leave as they are.
    if (std::all_of(hostName.begin(), hostName.end(),
                    [](char c) { return c >= 0x20 && c < 0x7F; })) {
        exact = true;
        return QString::fromLatin1(hostName.data(), static_cast<qsizetype>(hostName.size()));
    }
    const std::string cp932 = Cp932FromHostName(hostName);
    QString shown = QStringFromCp932(cp932);
    exact = HasCp932Form(hostName);
    for (QChar& c : shown) {
        if (c.category() == QChar::Other_Control) {
            c = QLatin1Char('?');
            exact = false;
        }
    }
    return shown;
}

} // namespace

std::vector<FolderContentsEntry> ReadFolderContents(const QString& folderText) {
    const QByteArray utf8 = folderText.toUtf8();
    const std::string_view typed(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    // A text the system cannot hold would be read as another path.
    if (!HasCp932Form(typed))
        return {};
    const std::vector<FolderListingEntry> listed =
        ListFolderEntries(HostPathFromCp932(Cp932FromUtf8(typed)));

    std::vector<FolderContentsEntry> entries;
    entries.reserve(listed.size());
    for (const FolderListingEntry& item : listed) {
        FolderContentsEntry entry;
        entry.IsFolder = item.IsFolder;
        entry.Name = ShownName(item.HostName, entry.Exact);
        entry.Caption = item.IsFolder ? FolderMark + entry.Name : entry.Name;
        entries.push_back(std::move(entry));
    }

    std::vector<std::size_t> order(entries.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    QCollator collator;
    if (collator.locale().language() == QLocale::C) {
        // In the C locale (a bare session's, a script's) the names are in the order of their
        // bytes, as ls gives them there: no collation key is needed for that.
        std::vector<std::string> keys;
        keys.reserve(listed.size());
        for (const FolderListingEntry& item : listed)
            keys.push_back(item.IsFolder ? "[dir]" + item.HostName : item.HostName);
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    } else {
        // Each caption's collation key is made once; sorting then compares keys only.
        std::vector<QCollatorSortKey> keys;
        keys.reserve(entries.size());
        for (const FolderContentsEntry& entry : entries)
            keys.push_back(collator.sortKey(entry.Caption));
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return keys[a].compare(keys[b]) < 0;
        });
    }
    std::vector<FolderContentsEntry> sorted;
    sorted.reserve(entries.size());
    for (std::size_t i : order)
        sorted.push_back(std::move(entries[i]));
    return sorted;
}

} // namespace swh
