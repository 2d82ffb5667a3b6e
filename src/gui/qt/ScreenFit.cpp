// SPDX-License-Identifier: MIT
#include "gui/qt/ScreenFit.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QEvent>
#include <QMainWindow>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace swh {
namespace {

// Long enough for a window manager to frame a window it has just been asked to show.
constexpr int FramedAfterMs = 300;
// How long after showing a window its moves and resizes are fitted too: the frame comes with the
// window manager's first move of the window, which a busy machine may send late.
constexpr qint64 FramingWindowMs = 5000;
const char* const FittedUntil = "swhFittedUntil";

bool IsForm(const QWidget& widget) {
    // The program's windows and dialogs only: menus and tool tips place themselves, and the tray
    // icon's own window lives inside the panel that holds it.
    return widget.isWindow() && (qobject_cast<const QMainWindow*>(&widget) != nullptr ||
                                 qobject_cast<const QDialog*>(&widget) != nullptr);
}

} // namespace

void FitWindowToScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (screen == nullptr)
        return;
    const QRect available = screen->availableGeometry();
    // The frame the window manager draws around the window, where it is known already.
    const QRect frame = window.frameGeometry();
    const QRect inside = window.geometry();
    const QSize frameExtra(frame.width() - inside.width(), frame.height() - inside.height());
    const QSize room = (available.size() - frameExtra).expandedTo(QSize(1, 1));
    if (window.width() > room.width() || window.height() > room.height()) {
        // A fixed size, or a layout's minimum, larger than the screen gives way: a window that
        // fits with its controls closer together beats one whose buttons cannot be reached.
        window.setMinimumSize(window.minimumSize().boundedTo(room));
        window.setMaximumSize(window.maximumSize().expandedTo(window.minimumSize()));
        window.resize(window.size().boundedTo(room));
    }
    const QSize outer = window.size() + frameExtra;
    const QPoint topLeft(
        std::clamp(frame.left(), available.left(), available.right() + 1 - outer.width()),
        std::clamp(frame.top(), available.top(), available.bottom() + 1 - outer.height()));
    if (topLeft != frame.topLeft())
        window.move(topLeft);
}

bool ScreenFitting::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::Move || type == QEvent::Resize) && watched->isWidgetType()) {
        // The window manager framed (or moved) a window just shown: its frame counts now.
        auto* widget = static_cast<QWidget*>(watched);
        const QVariant until = widget->isWindow() ? widget->property(FittedUntil) : QVariant();
        if (until.isValid() && QDateTime::currentMSecsSinceEpoch() < until.toLongLong() &&
            widget->isVisible() && IsForm(*widget))
            FitWindowToScreen(*widget);
    }
    if (type == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (IsForm(*widget)) {
            widget->setProperty(FittedUntil, QDateTime::currentMSecsSinceEpoch() + FramingWindowMs);
            FitWindowToScreen(*widget);
            // The window manager's frame is known only once it has framed the window: fitted
            // again then, so the title bar is not pushed off the screen.
            QTimer::singleShot(FramedAfterMs, widget, [widget] {
                if (widget->isVisible())
                    FitWindowToScreen(*widget);
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

void InstallScreenFitting() {
    qApp->installEventFilter(new ScreenFitting(qApp));
}

} // namespace swh
