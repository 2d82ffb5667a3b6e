// SPDX-License-Identifier: MIT
#include "desktop/DesktopNotifications.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

namespace swh {
namespace {

const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");
// The installed desktop entry and icon carry the program's name.
const QString ProgramName = QStringLiteral("sorrelwickhaven");

} // namespace

DesktopNotifications::DesktopNotifications(QObject* parent) : QObject(parent) {}

// A registered service counts at once; otherwise the bus's list of activatable names is asked, so
// a service the bus would start on the first call counts too, and a failed reply counts as none.
bool DesktopNotifications::IsAvailable() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || bus.interface() == nullptr)
        return false;
    if (bus.interface()->isServiceRegistered(Service).value())
        return true;
    const QDBusReply<QStringList> activatable = bus.interface()->activatableServiceNames();
    return activatable.isValid() && activatable.value().contains(Service);
}

bool DesktopNotifications::Notify(const QString& title, const QString& text, int timeoutMs) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage call =
        QDBusMessage::createMethodCall(Service, Path, Service, QStringLiteral("Notify"));
    // The desktop-entry hint names the installed entry; the arguments go in the order Notify takes
    // them: application name, replaced id, icon, summary, body, actions, hints, timeout.
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), ProgramName);
    // The body may be read as markup: what the program says is plain text.
    call << QStringLiteral("Sorrelwickhaven") << lastId_ << ProgramName << title
         << text.toHtmlEscaped() << QStringList() << hints << timeoutMs;
    // The watcher is parented to this object, so it is freed with it even if no answer ever comes;
    // otherwise deleteLater frees it after the answer.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        const QDBusPendingReply<uint> reply = *w;
        // Only a valid reply updates lastId_; after a failed call the next notice replaces the
        // same one as before, or opens a new one while it is 0.
        if (reply.isValid())
            lastId_ = reply.value();
        w->deleteLater();
    });
    return true;
}

} // namespace swh
