// SPDX-License-Identifier: MIT
#include "gui/qt/FileDialog.h"

#include <QCoreApplication>
#include <QFileDialog>

namespace swh {
namespace {

FileDialogResponder& Responder() {
    static FileDialogResponder responder;
    return responder;
}

} // namespace

void SetFileDialogResponderForTesting(FileDialogResponder responder) {
    Responder() = std::move(responder);
}

std::optional<QString> ShowFileDialog(FileDialogKind kind, const QString& folder,
                                      const QString& filter, QWidget* parent) {
    if (Responder())
        return Responder()(FileDialogRequest{kind, folder, filter});

    // Titled in the program's own language; Qt would title them in English.
    const QString title = kind == FileDialogKind::Save
                              ? QCoreApplication::translate("FileDialog", "名前を付けて保存")
                              : QCoreApplication::translate("FileDialog", "開く");
    QFileDialog dialog(parent, title, folder, filter);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(kind == FileDialogKind::Save ? QFileDialog::AcceptSave
                                                      : QFileDialog::AcceptOpen);
    // No default suffix: the caller decides what a name without ".lst" becomes.
    dialog.setDefaultSuffix(QString());
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace swh
