// SPDX-License-Identifier: MIT
#include "gui/qt/ModalShow.h"

#include "gui/qt/TerminationSignals.h"

#include <QApplication>
#include <QDialog>

namespace swh {
namespace {

// One responder per process, created on first use.
ModalResponder& Responder() {
    static ModalResponder responder;
    return responder;
}

} // namespace

void SetModalResponderForTesting(ModalResponder responder) {
    Responder() = std::move(responder);
}

int ShowModal(QDialog& dialog) {
    if (Responder())
        return Responder()(dialog);
    // Checked after the responder, so a scripted test still gets its dialogs while the program is
    // ending; otherwise no new nested loop starts.
    if (TerminationRequested())
        return QDialog::Rejected;
    return dialog.exec();
}

void CloseActiveModalWidgets() {
    // Closing the topmost modal window makes the next one active, so the loop works down a stack
    // of them.
    while (QWidget* modal = QApplication::activeModalWidget()) {
        // reject() ends a dialog's exec with Rejected; other windows can only be closed.
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        // A window that refuses to close would be found again for ever.
        if (QApplication::activeModalWidget() == modal)
            return;
    }
}

} // namespace swh
