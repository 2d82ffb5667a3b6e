// SPDX-License-Identifier: MIT
#include "gui/qt/QtJapaneseTexts.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <gtest/gtest.h>

// Qt's own buttons speak Japanese like the rest of the program (the file dialog's above all).
TEST(QtJapaneseTexts, QtsOwnButtonsAreJapanese) {
    ASSERT_TRUE(swh::InstallQtJapaneseTexts());
    ASSERT_TRUE(swh::InstallQtJapaneseTexts()); // a second call changes nothing
    QDialogButtonBox box(QDialogButtonBox::Open | QDialogButtonBox::Cancel);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
    EXPECT_EQ(box.button(QDialogButtonBox::Open)->text(), QStringLiteral("開く"));
}
