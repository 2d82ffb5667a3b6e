// SPDX-License-Identifier: MIT
#pragma once
// Whether the item rows differ from the list as it was last opened, saved or started anew. It
// keeps a copy of the grid's rows as stored, which shares their storage until the grid changes,
// and listens to the change signals of the grid's model. A change is compared once control
// returns to the event loop, or at once when asked, so a burst of changes costs one comparison.
#include "gui/editor/ItemGridModel.h"

#include <QObject>

namespace swh {

class ListChangeTracker : public QObject {
    Q_OBJECT
public:
    explicit ListChangeTracker(ItemGridModel* model, QObject* parent = nullptr);

    // The rows as they stand now are the list as stored.
    void MarkSaved();
    // True when the rows differ from the list as stored.
    bool IsModified();

signals:
    void ModifiedChanged(bool modified);

private:
    void ScheduleCompare();
    void Compare();

    ItemGridModel* Model_;
    ItemGridModel::Rows Saved_;
    bool Modified_ = false;
    bool ComparePending_ = false;
};

} // namespace swh
