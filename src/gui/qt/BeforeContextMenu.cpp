// SPDX-License-Identifier: MIT
#include "gui/qt/BeforeContextMenu.h"

#include <QEvent>
#include <QWidget>
#include <utility>

namespace swh {
namespace {

// Parented to the watched widget, so it is deleted along with it.
class ContextMenuWatch : public QObject {
public:
    ContextMenuWatch(QWidget& widget, std::function<void()> call)
        : QObject(&widget), call_(std::move(call)) {
        widget.installEventFilter(this);
    }

protected:
    // The call runs first, and false lets the event go on to the widget, so its menu still opens.
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::ContextMenu)
            call_();
        return false;
    }

private:
    std::function<void()> call_;
};

} // namespace

void CallBeforeContextMenu(QWidget& widget, std::function<void()> call) {
    new ContextMenuWatch(widget, std::move(call)); // the widget owns it
}

} // namespace swh
