// SPDX-License-Identifier: MIT
#pragma once
// What every test of the forms sets up: a folder of its own as the executable's folder, the clock
// at 2011-08-12 09:05:30, message boxes recorded and answered by the test (from `answers`, else
// with the default button), the balloons that reach the screen recorded.
#include "gui/qt/MessageBox.h"
#include "gui/tray/TrayIcon.h"
#include "support/TempFolder.h"
#include "system/Clock.h"
#include "system/ExecutableFolder.h"

#include <QCoreApplication>
#include <QStringList>
#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace swh::test {

class FormFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SetExecutableFolderForTesting(folder.Path());
        SetClockForTesting(EncodeDateTime({2011, 8, 12, 9, 5, 30}));
        SetMessageBoxResponderForTesting([this](const MessageBoxRequest& request) {
            boxes.push_back(request);
            if (answers.empty())
                return request.Buttons == MessageButtons::Ok ? MessageResult::Ok
                                                             : MessageResult::Yes;
            const MessageResult answer = answers.front();
            answers.pop_front();
            return answer;
        });
        TrayIcon::SetBalloonObserverForTesting([this](const QString& title, const QString& text) {
            balloons.push_back(title + "|" + text);
        });
    }
    void TearDown() override {
        TrayIcon::SetBalloonObserverForTesting(nullptr);
        SetMessageBoxResponderForTesting(nullptr);
        SetClockForTesting(std::nullopt);
        SetExecutableFolderForTesting(std::nullopt);
    }

    QStringList BoxTexts() const {
        QStringList texts;
        for (const MessageBoxRequest& box : boxes)
            texts << box.Text;
        return texts;
    }
    // The balloons that reached the screen since the last call, after coalescing.
    std::vector<QString> TakeBalloons() {
        QCoreApplication::processEvents();
        return std::exchange(balloons, {});
    }

    TempFolder folder;
    std::vector<MessageBoxRequest> boxes;
    std::deque<MessageResult> answers;
    std::vector<QString> balloons;
};

} // namespace swh::test
