// SPDX-License-Identifier: MIT
#pragma once
// Notes the first paint of a view that shows a given number of rows: a paint lays the view out
// first when its layout is still pending, so once it has run the user sees the rows.
#include <QAbstractItemView>
#include <QEvent>
#include <QObject>

namespace swh::bench {

class PaintWatch : public QObject {
public:
    PaintWatch(QAbstractItemView* view, int rows) : view_(view), rows_(rows) {
        view_->viewport()->installEventFilter(this);
    }
    bool Painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == view_->viewport() && event->type() == QEvent::Paint &&
            view_->model()->rowCount() == rows_)
            Painted = true;
        return false;
    }

private:
    QAbstractItemView* view_;
    int rows_;
};

} // namespace swh::bench
