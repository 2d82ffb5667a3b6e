// SPDX-License-Identifier: MIT
#include "gui/qt/PlainText.h"
#include "gui/qt/MessageBox.h"
#include "support/FifoTrap.h"
#include "support/ShownText.h"
#include "support/TempFolder.h"

#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace swh {
namespace {

// Names as a list, a folder or a file may hold them, each shown exactly as it is written: in a
// tool tip, a window title and a message box. The image names a FIFO, which Qt would wait on.
TEST(PlainText, NamesAreShownAsWrittenNeverAsMarkup) {
    test::TempFolder folder;
    test::FifoTrap fifo(folder / "p.fifo");
    const QString image =
        QStringLiteral("<img src=\"%1\">x").arg(QString::fromStdString(fifo.Path()));
    const QString texts[] = {
        image,
        "<b>太字</b> &amp; <a href=\"x\">リンク</a>",
        "&lt;b&gt;", // taken for markup by Qt's guess, for a user who wants to see "<b>"
        "前回: <b>a</b>  10:00\n\t二行目  <i>", // lines, runs of spaces and tabs kept
        "a[*]b",
        "Sorrelwickhaven\n次回: <b>a</b> 10:00", // the tray's tip: never taken for markup
        "plain text",
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(test::ShownText(PlainToolTip(text)).toStdString(), text.toStdString());

        QWidget window;
        window.setWindowTitle(PlainWindowTitle(text));
        EXPECT_EQ(test::ShownTitle(window).toStdString(), text.toStdString());

        const std::unique_ptr<QMessageBox> box =
            MakeMessageBox(MessageBoxRequest{text, text, MessageButtons::YesNo, {}});
        EXPECT_EQ(test::ShownText(box->text(), box->textFormat()).toStdString(),
                  text.toStdString());
        EXPECT_EQ(test::ShownTitle(*box).toStdString(), text.toStdString());
    }
    // A text Qt takes as plain is given as it is, so every tray host shows the same tip.
    EXPECT_EQ(PlainToolTip("Sorrelwickhaven\n次回: <b>a</b> 10:00"),
              "Sorrelwickhaven\n次回: <b>a</b> 10:00");
    EXPECT_EQ(fifo.Openings(), 0) << "Qt opened the FIFO an image names";
}

TEST(PlainText, AMessageBoxKeepsItsButtons) {
    const std::unique_ptr<QMessageBox> box =
        MakeMessageBox(MessageBoxRequest{"t", "c", MessageButtons::YesNoCancel, {}});
    QStringList captions;
    for (QAbstractButton* button : box->buttons())
        captions << button->text();
    captions.sort();
    EXPECT_EQ(captions, (QStringList{"いいえ(&N)", "はい(&Y)", "キャンセル"}));
    EXPECT_EQ(box->defaultButton()->text(), "はい(&Y)");
    EXPECT_EQ(box->escapeButton()->text(), "キャンセル");
}

} // namespace
} // namespace swh
