// SPDX-License-Identifier: MIT
#pragma once
// Notes the first paint of a view that shows a given number of rows: a paint lays the view out
// first when its layout is still pending, so once it has run the user sees the rows. A view whose
// rows are all there before they are final (put in order once the work behind them ends) is given
// `ready`, which must hold as well.
#include <QAbstractItemView>
#include <QEvent>
#include <QObject>
#include <functional>
#include <utility>

namespace swh::bench {

class PaintWatch : public QObject {
public:
    PaintWatch(QAbstractItemView* view, int rows, std::function<bool()> ready = {})
        : view_(view), rows_(rows), ready_(std::move(ready)) {
        view_->viewport()->installEventFilter(this);
    }
    bool Painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == view_->viewport() && event->type() == QEvent::Paint &&
            view_->model()->rowCount() == rows_ && (!ready_ || ready_()))
            Painted = true;
        return false;
    }

private:
    QAbstractItemView* view_;
    int rows_;
    std::function<bool()> ready_;
};

} // namespace swh::bench
