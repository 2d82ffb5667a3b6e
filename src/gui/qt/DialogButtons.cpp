// SPDX-License-Identifier: MIT
#include "gui/qt/DialogButtons.h"

#include "gui/qt/FormSetup.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace swh {

// Turning off both autoDefault and default keeps Enter in a text box from pressing this button.
QPushButton* PlainButton(const QString& caption, QWidget* parent, const char* name) {
    auto* button = Named(new QPushButton(caption, parent), name);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

OkCancelButtons MakeOkCancelButtons(QWidget* parent, const char* okName, const char* cancelName) {
    return {PlainButton(QStringLiteral("OK"), parent, okName),
            PlainButton(QCoreApplication::translate("DialogButtons", "キャンセル"), parent,
                        cancelName)};
}

// An ignored Escape goes on to the parent instead of reaching QDialog, which would reject the
// dialog. Every other key keeps the dialog's usual handling.
void EscapeIgnoringDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace swh
