// SPDX-License-Identifier: MIT
#pragma once
// One of the preview's two lists: what a run would delete, or what would stay and why. Rows come
// in batches while the walk goes on, so the list grows without being built anew, and are put in
// order of their paths when the walk has ended.
#include "core/cleaning/CleaningPreview.h"
#include "core/cleaning/PreviewReasons.h"

#include <QAbstractTableModel>
#include <vector>

namespace swh {

class PreviewListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // `withReasons`: with a column saying why an entry stays (or goes for the size cap);
    // `limits` are the item's age and size cap that column names.
    PreviewListModel(bool withReasons, const PreviewLimits& limits, QObject* parent = nullptr);

    void Append(std::vector<PreviewEntry> entries);
    // Puts the rows in order of their paths, once the walk has found them all.
    void SortByPath();
    const PreviewEntry& Entry(int row) const { return entries_[static_cast<std::size_t>(row)]; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Why an entry stays, as the list says it.
    static QString ReasonText(const PreviewEntry& entry, const PreviewLimits& limits);

private:
    bool withReasons_;
    PreviewLimits limits_;
    std::vector<PreviewEntry> entries_;
};

// A size as people read it: "512 B", "1.5 KB", "12.3 MB", "1.2 GB".
QString SizeText(std::uint64_t bytes);

} // namespace swh
