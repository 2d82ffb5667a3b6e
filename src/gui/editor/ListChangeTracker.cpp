// SPDX-License-Identifier: MIT
#include "gui/editor/ListChangeTracker.h"

namespace swh {

// The stored copy starts as the rows at construction, so a fresh tracker reports unmodified until
// any of the six model signals below schedules a comparison.
ListChangeTracker::ListChangeTracker(ItemGridModel* model, QObject* parent)
    : QObject(parent), Model_(model), Saved_(model->AllRows()) {
    connect(model, &QAbstractItemModel::dataChanged, this, &ListChangeTracker::ScheduleCompare);
    connect(model, &QAbstractItemModel::rowsInserted, this, &ListChangeTracker::ScheduleCompare);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &ListChangeTracker::ScheduleCompare);
    connect(model, &QAbstractItemModel::rowsMoved, this, &ListChangeTracker::ScheduleCompare);
    connect(model, &QAbstractItemModel::modelReset, this, &ListChangeTracker::ScheduleCompare);
    connect(model, &QAbstractItemModel::layoutChanged, this, &ListChangeTracker::ScheduleCompare);
}

void ListChangeTracker::MarkSaved() {
    Saved_ = Model_->AllRows();
    // Clearing the flag turns an already queued comparison into a no-op, since the saved rows now
    // match.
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
    // A burst coalesces: five dataChanged signals before control returns queue one call.
    if (ComparePending_)
        return;
    ComparePending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The flag is re-checked because MarkSaved or IsModified may have run in between.
            if (ComparePending_)
                Compare();
        },
        Qt::QueuedConnection);
}

void ListChangeTracker::Compare() {
    ComparePending_ = false;
    const bool modified = !Model_->SameItems(Saved_);
    // The signal fires only when the state flips, not on every comparison.
    if (modified != Modified_) {
        Modified_ = modified;
        emit ModifiedChanged(modified);
    }
}

} // namespace swh
