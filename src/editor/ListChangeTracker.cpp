/*
 * Model signals only mark a comparison as pending and queue one run of it, so many changes in a
 * row cost one comparison. MarkSaved takes the current rows as the baseline, IsModified runs a
 * pending comparison at once, and ModifiedChanged is emitted only when the answer flips.
 */
#include "editor/ListChangeTracker.h"

#include <QAbstractItemModel>

namespace swh {

ListChangeTracker::ListChangeTracker(QAbstractItemModel* model, std::function<Rows()> readRows,
                                     QObject* parent)
    : QObject(parent), ReadRows_(std::move(readRows)) {
    connect(model, &QAbstractItemModel::dataChanged, this, &ListChangeTracker::ScheduleCompare);
    connect(model, &QAbstractItemModel::rowsInserted, this, &ListChangeTracker::ScheduleCompare);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &ListChangeTracker::ScheduleCompare);
    connect(model, &QAbstractItemModel::rowsMoved, this, &ListChangeTracker::ScheduleCompare);
    connect(model, &QAbstractItemModel::modelReset, this, &ListChangeTracker::ScheduleCompare);
    connect(model, &QAbstractItemModel::layoutChanged, this, &ListChangeTracker::ScheduleCompare);
}

void ListChangeTracker::MarkSaved() {
    Saved_ = ReadRows_();
    ComparePending_ = false;
    if (Modified_) {
        Modified_ = false;
        emit ModifiedChanged(false);
    }
}

bool ListChangeTracker::IsModified() {
    if (ComparePending_)
        Compare();
    return Modified_;
}

void ListChangeTracker::ScheduleCompare() {
    if (ComparePending_)
        return;
    ComparePending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // A MarkSaved or IsModified that runs before this queued call clears the flag, so the
            // queued call then does nothing.
            if (ComparePending_)
                Compare();
        },
        Qt::QueuedConnection);
}

void ListChangeTracker::Compare() {
    ComparePending_ = false;
    // Every row and field is compared with the snapshot, so a cell edited and then set back reads
    // as unmodified again.
    const bool modified = ReadRows_() != Saved_;
    if (modified != Modified_) {
        Modified_ = modified;
        emit ModifiedChanged(modified);
    }
}

} // namespace swh
