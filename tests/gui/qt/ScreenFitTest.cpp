// SPDX-License-Identifier: MIT
#include "gui/qt/ScreenFit.h"

#include "gui/dialogs/FolderPickerDialog.h"
#include "gui/dialogs/OptionsDialog.h"
#include "gui/dialogs/PreviewDialog.h"
#include "gui/dialogs/ScheduleDialog.h"
#include "gui/dialogs/SpecialFolderDialog.h"
#include "gui/dialogs/VersionDialog.h"
#include "support/EditorFixture.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>

namespace swh {
namespace {

// Run on the offscreen platform's own screen, and again (its own test in CMake) on a 1600x1000
// screen at QT_SCALE_FACTOR=2, which leaves 800x500 for the windows.
class ScreenFit : public test::EditorFixture {
protected:
    // The filter goes on the application only after the fixture's own set-up and comes off before
    // its tear-down, so every window any test shows passes through the fitting while it is in
    // place.
    void SetUp() override {
        EditorFixture::SetUp();
        qApp->installEventFilter(&fitting);
    }
    void TearDown() override {
        qApp->removeEventFilter(&fitting);
        EditorFixture::TearDown();
    }
    // Shows `window` and checks that it lies inside its screen, at the form's own size where
    // that fits.
    void ExpectFits(QWidget& window) {
        SCOPED_TRACE(window.objectName().toStdString());
        // The size is taken before show(), because showing lets the fitting move or shrink the
        // window; the last check compares against this size.
        const QSize own = window.size();
        window.show();
        QCoreApplication::processEvents();
        const QRect available = window.screen()->availableGeometry();
        EXPECT_TRUE(available.contains(window.frameGeometry()))
            << window.frameGeometry().width() << "x" << window.frameGeometry().height() << " in "
            << available.width() << "x" << available.height();
        // The frame is what the window system adds around the client area: a form fits only when
        // its own size plus this frame fits the available area, for example 800x500 less a title
        // bar.
        const QSize frame = window.frameGeometry().size() - window.geometry().size();
        if (own.width() + frame.width() <= available.width() &&
            own.height() + frame.height() <= available.height()) {
            EXPECT_EQ(window.size(), own) << "a window that fits keeps its size";
        }
    }
    ScreenFitting fitting;
};

TEST_F(ScreenFit, EveryWindowLiesInsideItsScreenWithItsButtonsWithinReach) {
    Start();
    ExpectFits(*editor);
    const QRect available = editor->screen()->availableGeometry();
    // A window inside its screen could still lay these children out beyond the screen's edge, so
    // each one's global rectangle is checked on its own.
    for (QWidget* reachable : {static_cast<QWidget*>(editor->ButtonRegister),
                               static_cast<QWidget*>(editor->statusBar())}) {
        const QRect placed(reachable->mapToGlobal(QPoint(0, 0)), reachable->size());
        EXPECT_TRUE(available.contains(placed)) << reachable->objectName().toStdString();
    }
    OptionsDialog options;
    ScheduleDialog calendar;
    FolderPickerDialog folders;
    SpecialFolderDialog special;
    VersionDialog version;
    PreviewDialog preview;
    for (QWidget* dialog : std::initializer_list<QWidget*>{&options, &calendar, &folders, &special,
                                                           &version, &preview}) {
        ExpectFits(*dialog);
        // Each dialog is hidden before the next one is shown, so only one of them is on screen at
        // a time.
        dialog->hide();
    }
}

} // namespace
} // namespace swh
