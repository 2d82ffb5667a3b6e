#pragma once
// Whether the item rows differ from the list as it was last opened, saved or started anew. It
// reads the rows through a function and listens to the change signals of the grid's item model,
// so it holds for any view over a model. A change is compared once control returns to the event
// loop, or at once when asked, so a list loaded row by row costs one comparison.
#include <QObject>
#include <QStringList>
#include <functional>
#include <vector>

class QAbstractItemModel;

namespace swh {

class ListChangeTracker : public QObject {
    Q_OBJECT
public:
    // The item rows, each as its five stored fields; the trailing row is no item and not read.
    using Rows = std::vector<QStringList>;

    ListChangeTracker(QAbstractItemModel* model, std::function<Rows()> readRows,
                      QObject* parent = nullptr);

    // The rows as they stand now are the list as stored.
    void MarkSaved();
    // True when the rows differ from the list as stored.
    bool IsModified();

signals:
    void ModifiedChanged(bool modified);

private:
    void ScheduleCompare();
    void Compare();

    std::function<Rows()> ReadRows_;
    Rows Saved_;
    bool Modified_ = false;
    bool ComparePending_ = false;
};

} // namespace swh
