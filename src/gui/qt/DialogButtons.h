// SPDX-License-Identifier: MIT
#pragma once
// The buttons and the keyboard rules the forms' dialogs share: no button of theirs answers Enter
// on its own (Enter in a text box must not close a dialog on a half-typed value), and a dialog
// without a cancel button does nothing on Escape.
#include <QDialog>
#include <QString>

class QPushButton;
class QWidget;

namespace swh {

// A push button named `name` that is never a default button.
QPushButton* PlainButton(const QString& caption, QWidget* parent, const char* name);

struct OkCancelButtons {
    QPushButton* Ok;
    QPushButton* Cancel;
};
// "OK" and "キャンセル", plain buttons named `okName` and `cancelName`.
OkCancelButtons MakeOkCancelButtons(QWidget* parent, const char* okName, const char* cancelName);

// A dialog that has no cancel button: Escape does nothing.
class EscapeIgnoringDialog : public QDialog {
public:
    using QDialog::QDialog;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace swh
