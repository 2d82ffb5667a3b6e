// SPDX-License-Identifier: MIT
#include "gui/qt/MessageBox.h"
#include "gui/qt/ErrorDisplay.h"
#include "gui/qt/ModalShow.h"
#include "gui/qt/TerminationSignals.h"
#include "system/ApplicationTitle.h"
#include "system/ConvertError.h"

#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>

namespace swh {
namespace {

// The widget tests run on the offscreen platform, which is what a machine without any display
// gives the program too. No responder is set here: the boxes take their own way.
class HeadlessBoxes : public ::testing::Test {
protected:
    void SetUp() override {
        // A box that waits after all is closed by the guard, so the test fails instead of hanging.
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] { CloseActiveModalWidgets(); });
        guard.start(3000);
    }
    void TearDown() override { SetTerminationRequestedForTesting(false); }
    QTimer guard;
};

TEST_F(HeadlessBoxes, AreLinesOnStandardErrorAnsweredWithTheirDefaultButton) {
    struct Case {
        const char* Name;
        MessageButtons Buttons;
        bool Terminating;
        MessageResult Expected;
    };
    const Case cases[] = {
        {"OK box", MessageButtons::Ok, false, MessageResult::Ok},
        {"Yes/No box: Yes is its default button", MessageButtons::YesNo, false, MessageResult::Yes},
        {"Yes/No/Cancel box: Yes is its default button", MessageButtons::YesNoCancel, false,
         MessageResult::Yes},
        // Once the program is ending, a question gets the answer that closing it would give.
        {"Yes/No box while ending", MessageButtons::YesNo, true, MessageResult::No},
        {"Yes/No/Cancel box while ending", MessageButtons::YesNoCancel, true,
         MessageResult::Cancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetTerminationRequestedForTesting(c.Terminating);
        testing::internal::CaptureStderr();
        EXPECT_EQ(
            ShowMessageBox(QStringLiteral("一行目\n二行目"), QStringLiteral("確認"), c.Buttons),
            c.Expected);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "[確認] 一行目 二行目\n");
    }
}

TEST_F(HeadlessBoxes, TheErrorDisplayIsALineAndTheHandlerEnds) {
    SetApplicationTitle("Sorrelwickhaven");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(RunHandler([] { throw ConvertError("'2011/2/30 09:10' is not a valid date"); }));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[Sorrelwickhaven] '2011/2/30 09:10' is not a valid date\n");
}

TEST_F(HeadlessBoxes, NoDialogIsShownOnceTheProgramIsEnding) {
    SetTerminationRequestedForTesting(true);
    QDialog dialog;
    EXPECT_EQ(ShowModal(dialog), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
} // namespace swh
