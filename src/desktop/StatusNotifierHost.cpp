// SPDX-License-Identifier: MIT
#include "desktop/StatusNotifierHost.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QVariant>

namespace swh {

bool StatusNotifierHostPresent() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString watcher = QStringLiteral("org.kde.StatusNotifierWatcher");
    // A missing bus, bus interface or watcher means no host, before any property is asked for.
    if (!bus.isConnected() || bus.interface() == nullptr ||
        !bus.interface()->isServiceRegistered(watcher).value())
        return false;
    QDBusInterface properties(watcher, QStringLiteral("/StatusNotifierWatcher"), watcher, bus);
    // The property is read by a blocking call; an unreadable property gives an invalid QVariant,
    // whose toBool is false.
    return properties.property("IsStatusNotifierHostRegistered").toBool();
}

} // namespace swh
