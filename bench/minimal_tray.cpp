// SPDX-License-Identifier: MIT
// The least that a resident Qt tray program can be: an application, an icon in the notification
// area with a tip, a menu of the program's own rows behind it, and a timer that wakes it once a
// second and does nothing, as the program's own tick wakes it to look for due items. rest_bench.sh
// runs it beside the program under the same display, as the floor that any Qt tray program that
// keeps time pays at rest.
#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    QMenu menu;
    for (const char* caption :
         {"メインウィンドウを表示する(&W)", "今すぐ削除実行(&R)", "処理を一時停止(&S)",
          "処理を再開(&B)", "削除ログを開く", "エラーログを開く", "終了(&X)"})
        menu.addAction(QString::fromUtf8(caption));

    QPixmap picture(32, 32);
    picture.fill(Qt::darkGreen);
    QSystemTrayIcon tray{QIcon(picture)};
    tray.setToolTip(QStringLiteral("minimal tray"));
    tray.setContextMenu(&menu);
    tray.show();

    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [] {});
    tick.start(1000);
    return QApplication::exec();
}
