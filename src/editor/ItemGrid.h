#pragma once
// The item grid's table: every cell editable in place, one rectangle of cells selected at a time.
// It tells of each selection the user makes, by a mouse click or drag or by moving with the
// keyboard, once per action, so that a question asked on a selection is asked once.
#include <QTableWidget>

namespace swh {

class ItemGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit ItemGrid(QWidget* parent = nullptr);

signals:
    void SelectionMade();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace swh
