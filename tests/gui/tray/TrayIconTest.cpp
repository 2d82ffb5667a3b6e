// SPDX-License-Identifier: MIT
#include "gui/tray/TrayIcon.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace swh {
namespace {

// The widget tests run on the offscreen platform, which is what a machine without any display
// gives the program too.
TEST(TrayIcon, WithoutADisplayBalloonsAreCoalescedLinesOnStandardError) {
    testing::internal::CaptureStderr();
    {
        TrayIcon tray(QIcon(), QStringLiteral("Sorrelwickhaven"));
        ASSERT_TRUE(tray.WritesToStandardError());
        // A walk of thousands of files gives one line, as it gives one balloon on screen.
        for (int i = 0; i < 1000; ++i)
            tray.ShowBalloon(QStringLiteral("確認"), QStringLiteral("削除を実行しました。"), 5000);
        tray.ShowBalloon(QStringLiteral("注意"), QStringLiteral("一行目\n二行目"), 5000);
        QCoreApplication::processEvents();
        tray.ShowBalloon(QStringLiteral("エラー"), QStringLiteral("削除できませんでした。"), 5000);
        tray.SetTip(QStringLiteral("Sorrelwickhaven [一時停止]"));
        tray.ShowBalloon(QStringLiteral("確認"), QStringLiteral("最後"), 5000);
    } // the newest notice is written when the icon goes before the loop has run again
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[注意] 一行目 二行目\n[エラー] 削除できませんでした。\n"
              "[tip] Sorrelwickhaven [一時停止]\n[確認] 最後\n");
}

TEST(TrayIcon, AFailureIsNeverReplacedUnseenByTheBalloonsAfterIt) {
    testing::internal::CaptureStderr();
    {
        TrayIcon tray(QIcon(), QStringLiteral("Sorrelwickhaven"));
        tray.ShowBalloon(QStringLiteral("確認"), QStringLiteral("削除を実行しました。"), 5000);
        tray.ShowFailure(QStringLiteral("エラー"), QStringLiteral("一つ目"), 5000);
        tray.ShowFailure(QStringLiteral("エラー"), QStringLiteral("二つ目"), 5000);
        for (int i = 0; i < 100; ++i)
            tray.ShowBalloon(QStringLiteral("確認"), QStringLiteral("削除を実行しました。"), 5000);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[エラー] 一つ目\n[エラー] 二つ目\n[確認] 削除を実行しました。\n");
}

TEST(TrayIcon, OnScreenOnlyTheNewestPendingBalloonIsShown) {
    std::vector<QString> shown;
    TrayIcon::SetBalloonObserverForTesting(
        [&](const QString& title, const QString& text) { shown.push_back(title + "|" + text); });
    TrayIcon tray(QIcon(), QStringLiteral("Sorrelwickhaven"));
    tray.ShowBalloon(QStringLiteral("a"), QStringLiteral("1"), 5000);
    tray.ShowBalloon(QStringLiteral("b"), QStringLiteral("2"), 5000);
    QCoreApplication::processEvents();
    tray.ShowBalloon(QStringLiteral("c"), QStringLiteral("3"), 5000);
    QCoreApplication::processEvents();
    TrayIcon::SetBalloonObserverForTesting(nullptr);
    EXPECT_EQ(shown, (std::vector<QString>{"b|2", "c|3"}));
}

} // namespace
} // namespace swh
