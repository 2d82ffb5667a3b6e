/*
 * Wraps a QSystemTrayIcon or, on the offscreen and minimal platforms, writes tips and balloons to
 * standard error instead. In that mode tray_ stays null, and every member that would touch the
 * tray checks it first. Balloons are coalesced: ShowBalloon stores the newest title and text and
 * schedules FlushBalloon once through a zero-delay timer. A balloon observer, one static shared by
 * all instances, receives flushed balloons in place of either output.
 */
#include "platform/qt/TrayIcon.h"

#include "platform/qt/StandardErrorLine.h"

#include <QCursor>
#include <QGuiApplication>
#include <QSystemTrayIcon>
#include <QTimer>

namespace swh {
namespace {

TrayIcon::BalloonObserver& Observer() {
    static TrayIcon::BalloonObserver observer;
    return observer;
}

} // namespace

bool TrayIcon::HasNoDisplay() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

void TrayIcon::SetBalloonObserverForTesting(BalloonObserver observer) {
    Observer() = std::move(observer);
}

bool TrayIcon::IsReachable() {
    return !HasNoDisplay() && QSystemTrayIcon::isSystemTrayAvailable();
}

TrayIcon::TrayIcon(const QIcon& icon, const QString& tip, QObject* parent)
    : QObject(parent), toStandardError_(HasNoDisplay()) {
    if (toStandardError_)
        return;
    tray_ = new QSystemTrayIcon(icon, this);
    tray_->setToolTip(tip);
    // Only a click or a context request emits Pressed, with the cursor position; other
    // activations, such as a double click, are ignored.
    connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
        if (r == QSystemTrayIcon::Trigger || r == QSystemTrayIcon::Context)
            emit Pressed(QCursor::pos());
    });
}

TrayIcon::~TrayIcon() {
    // The newest notice still reaches standard error when the program ends right after it.
    if (balloonPending_ && toStandardError_)
        FlushBalloon();
}

void TrayIcon::Add() {
    if (tray_ != nullptr)
        tray_->show();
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
        tray_->setToolTip(tip);
        return;
    }
    // Lines on standard error keep their order: a pending balloon was asked for first.
    if (balloonPending_)
        FlushBalloon();
    WriteStandardErrorLine(QStringLiteral("[tip] ") + tip);
}

void TrayIcon::ShowBalloon(const QString& title, const QString& text, int timeoutMs) {
    pendingTitle_ = title;
    pendingText_ = text;
    pendingTimeout_ = timeoutMs;
    // The timer starts only for the first request, and later ones just overwrite the pending
    // values. For example, three calls before the event loop runs give one balloon, carrying the
    // third title and text.
    if (!balloonPending_) {
        balloonPending_ = true;
        QTimer::singleShot(0, this, &TrayIcon::FlushBalloon);
    }
}

void TrayIcon::FlushBalloon() {
    // The flag is cleared before anything is shown, so a new ShowBalloon arriving during output
    // schedules its own flush.
    balloonPending_ = false;
    if (Observer())
        Observer()(pendingTitle_, pendingText_);
    else if (toStandardError_)
        WriteStandardErrorLine(QStringLiteral("[") + pendingTitle_ + QStringLiteral("] ") +
                               pendingText_);
    else if (tray_ != nullptr)
        tray_->showMessage(pendingTitle_, pendingText_, QSystemTrayIcon::Information,
                           pendingTimeout_);
}

} // namespace swh
