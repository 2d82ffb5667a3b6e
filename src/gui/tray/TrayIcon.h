// SPDX-License-Identifier: MIT
#pragma once
// The program's icon in the notification area, its tip and its notices. Balloons are coalesced:
// each request replaces the pending one, and the newest is put on screen once the running handler
// has returned. A failure (a log that cannot be written, a walk ended by an error) is never
// replaced unseen: each one is shown in turn, and ordinary balloons wait while it is on screen.
// Where notices go:
//  - the notification area's balloon, when the desktop has one;
//  - else the desktop's notification service, at most one notice a second, the newest;
//  - else, and always without a display (the offscreen platform), standard error, one line each,
//    where every tip change goes too.
#include <QElapsedTimer>
#include <QIcon>
#include <QObject>
#include <QPoint>
#include <QString>
#include <deque>
#include <functional>
#include <optional>

class QMenu;
class QSystemTrayIcon;
class QTimer;

namespace swh {

class DesktopNotifications;

class TrayIcon : public QObject {
    Q_OBJECT
public:
    TrayIcon(const QIcon& icon, const QString& tip, QObject* parent = nullptr);
    ~TrayIcon() override;

    void Add();
    void Remove();
    // The icon's menu. A panel that hosts StatusNotifierItems (KDE Plasma, most Wayland panels)
    // asks for it and places it itself; the X11 tray opens it at the pointer on a right press.
    void SetMenu(QMenu* menu);
    void SetIcon(const QIcon& icon);
    void SetTip(const QString& tip);
    void ShowBalloon(const QString& title, const QString& text, int timeoutMs);
    void ShowFailure(const QString& title, const QString& text, int timeoutMs);

    // False on a desktop without a notification area, where the icon cannot be reached.
    static bool IsReachable();

    // True when notices and tips go to standard error rather than to the screen.
    bool WritesToStandardError() const { return toStandardError_; }

    // Tests see each notice that reaches the screen (after coalescing) instead of the desktop.
    using BalloonObserver = std::function<void(const QString& title, const QString& text)>;
    static void SetBalloonObserverForTesting(BalloonObserver observer);

signals:
    // A left press on the icon under X11, with the cursor position, where the menu is to open
    // (a right press opens it by itself).
    void Pressed(QPoint cursor);
    // A left press where the pointer's place is unknown (Wayland): the program shows itself.
    void Activated();

private:
    struct Notice {
        QString Title;
        QString Text;
        int TimeoutMs = 5000;
    };
    enum class Route { Tray, Notifications, StandardError };
    Route CurrentRoute() const;
    void ScheduleFlush(int delayMs);
    void FlushNotices();
    void Put(const Notice& notice, Route route);

    QSystemTrayIcon* tray_ = nullptr;
    // The icon is a panel's StatusNotifierItem: its balloons reach the notification service as
    // text that may be read as markup.
    bool trayOverDBus_ = false;
    DesktopNotifications* notifications_ = nullptr;
    bool toStandardError_ = false;
    std::optional<Notice> pending_;
    std::deque<Notice> failures_;
    QTimer* flushTimer_ = nullptr;
    QTimer* holdTimer_ = nullptr; // runs while a failure is on screen
    QElapsedTimer sinceNotification_;
};

} // namespace swh
