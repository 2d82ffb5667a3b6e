// SPDX-License-Identifier: MIT
#include "gui/tray/TrayIcon.h"

#include "desktop/DesktopNotifications.h"
#include "desktop/StatusNotifierHost.h"
#include "gui/qt/Display.h"
#include "gui/qt/PlainText.h"
#include "gui/qt/StandardErrorLine.h"

#include <QCursor>
#include <QGuiApplication>
#include <QSystemTrayIcon>
#include <QTimer>

namespace swh {
namespace {

// The desktop's notification service is asked for at most one notice a second.
constexpr int NotificationSpacingMs = 1000;

TrayIcon::BalloonObserver& Observer() {
    static TrayIcon::BalloonObserver observer;
    return observer;
}

} // namespace

void TrayIcon::SetBalloonObserverForTesting(BalloonObserver observer) {
    Observer() = std::move(observer);
}

bool TrayIcon::IsReachable() {
    return !HasNoDisplay() && QSystemTrayIcon::isSystemTrayAvailable();
}

TrayIcon::TrayIcon(const QIcon& icon, const QString& tip, QObject* parent)
    : QObject(parent), toStandardError_(HasNoDisplay()) {
    flushTimer_ = new QTimer(this);
    flushTimer_->setSingleShot(true);
    connect(flushTimer_, &QTimer::timeout, this, &TrayIcon::FlushNotices);
    holdTimer_ = new QTimer(this);
    holdTimer_->setSingleShot(true);
    connect(holdTimer_, &QTimer::timeout, this, &TrayIcon::FlushNotices);
    if (toStandardError_)
        return;
    // Asked before the icon is made, as Qt asks when it chooses where the icon goes.
    trayOverDBus_ = StatusNotifierHostPresent();
    tray_ = new QSystemTrayIcon(icon, this);
    tray_->setToolTip(PlainToolTip(tip));
    // The right press (Context) is the menu's own: the X11 tray opens it at the pointer, and a
    // StatusNotifierItem host shows it where it belongs.
    connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
        if (r != QSystemTrayIcon::Trigger)
            return;
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            emit Pressed(QCursor::pos());
        else
            emit Activated();
    });
    notifications_ = new DesktopNotifications(this);
}

TrayIcon::~TrayIcon() {
    // The newest notices still reach standard error when the program ends right after them.
    if (toStandardError_) {
        holdTimer_->stop();
        FlushNotices();
    }
}

void TrayIcon::Add() {
    if (tray_ != nullptr)
        tray_->show();
}

void TrayIcon::SetMenu(QMenu* menu) {
    if (tray_ != nullptr)
        tray_->setContextMenu(menu);
}

void TrayIcon::Remove() {
    if (tray_ != nullptr)
        tray_->hide();
}

void TrayIcon::SetIcon(const QIcon& icon) {
    if (tray_ != nullptr)
        tray_->setIcon(icon);
}

void TrayIcon::SetTip(const QString& tip) {
    if (tray_ != nullptr) {
        // The tip names items: on an X11 tray Qt shows it as a tool tip, which guesses markup.
        tray_->setToolTip(PlainToolTip(tip));
        return;
    }
    // Lines on standard error keep their order: pending notices were asked for first.
    FlushNotices();
    WriteStandardErrorLine(QStringLiteral("[tip] ") + tip);
}

void TrayIcon::ShowBalloon(const QString& title, const QString& text, int timeoutMs) {
    pending_ = Notice{title, text, timeoutMs};
    ScheduleFlush(0);
}

void TrayIcon::ShowFailure(const QString& title, const QString& text, int timeoutMs) {
    failures_.push_back(Notice{title, text, timeoutMs});
    ScheduleFlush(0);
}

TrayIcon::Route TrayIcon::CurrentRoute() const {
    if (toStandardError_)
        return Route::StandardError;
    // Looked at for each notice: a panel with a notification area may come or go meanwhile.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        return Route::Tray;
    if (DesktopNotifications::IsAvailable())
        return Route::Notifications;
    return Route::StandardError;
}

void TrayIcon::ScheduleFlush(int delayMs) {
    if (!flushTimer_->isActive() || flushTimer_->remainingTime() > delayMs)
        flushTimer_->start(delayMs);
}

void TrayIcon::FlushNotices() {
    // A failure on screen is not replaced before its time; its end flushes again.
    while (!holdTimer_->isActive() && (!failures_.empty() || pending_)) {
        const bool failure = !failures_.empty();
        const Route route = Observer() ? Route::StandardError : CurrentRoute();
        if (route == Route::Notifications && sinceNotification_.isValid() &&
            sinceNotification_.elapsed() < NotificationSpacingMs) {
            ScheduleFlush(NotificationSpacingMs - static_cast<int>(sinceNotification_.elapsed()));
            return;
        }
        const Notice notice = failure ? failures_.front() : *pending_;
        if (failure)
            failures_.pop_front();
        else
            pending_.reset();
        Put(notice, route);
        // Lines on standard error are all read in turn; on screen, a failure stays for its time.
        if (failure && route != Route::StandardError)
            holdTimer_->start(notice.TimeoutMs);
    }
}

void TrayIcon::Put(const Notice& notice, Route route) {
    if (Observer()) {
        Observer()(notice.Title, notice.Text);
        return;
    }
    switch (route) {
    case Route::Tray:
        // A name in a notice ("<b>" in a folder's) is shown as written: the X11 tray's balloon
        // shows plain text, the notification service a panel's balloons go to reads markup.
        tray_->showMessage(notice.Title, trayOverDBus_ ? notice.Text.toHtmlEscaped() : notice.Text,
                           QSystemTrayIcon::Information, notice.TimeoutMs);
        return;
    case Route::Notifications:
        sinceNotification_.start();
        if (notifications_->Notify(notice.Title, notice.Text, notice.TimeoutMs))
            return;
        break;
    case Route::StandardError:
        break;
    }
    WriteStandardErrorLine(QStringLiteral("[") + notice.Title + QStringLiteral("] ") + notice.Text);
}

} // namespace swh
