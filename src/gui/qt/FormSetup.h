// SPDX-License-Identifier: MIT
#pragma once
// What every form does to its controls and frame, in one place.
#include "gui/qt/FormFont.h"

#include <QDialog>
#include <QString>

namespace swh {

// Gives a control the name the program knows it by (tests find controls by it) and returns it.
template <class Control> Control* Named(Control* control, const char* name) {
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// A dialog with a fixed border and a caption without a system menu, hence without a close box,
// in the forms' font, of the given client size.
inline void SetUpFixedDialog(QDialog& dialog, const char* name, const QString& caption, int width,
                             int height) {
    dialog.setObjectName(QString::fromLatin1(name));
    dialog.setWindowTitle(caption);
    dialog.setFont(FormFont());
    dialog.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint);
    dialog.setFixedSize(width, height);
}

} // namespace swh
