// SPDX-License-Identifier: MIT
#pragma once
// Notices through the desktop's notification service (org.freedesktop.Notifications on the session
// bus): where a desktop has no notification area, this is where the balloons go. Each notice
// replaces the one before it on screen, as a balloon replaces a balloon.
#include <QObject>
#include <QString>

namespace swh {

class DesktopNotifications : public QObject {
    Q_OBJECT
public:
    explicit DesktopNotifications(QObject* parent = nullptr);

    // True when a notification service runs on the session bus, or the bus starts one on demand.
    static bool IsAvailable();
    // Sends the notice without waiting for the service's answer; false when there is no session
    // bus to send it on.
    bool Notify(const QString& title, const QString& text, int timeoutMs);

private:
    uint lastId_ = 0; // the service's number of the notice on screen, which the next replaces
};

} // namespace swh
