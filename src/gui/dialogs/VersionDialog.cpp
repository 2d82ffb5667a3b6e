// SPDX-License-Identifier: MIT
#include "gui/dialogs/VersionDialog.h"

#include "gui/dialogs/Homepage.h"
#include "gui/qt/DesktopOpen.h"
#include "gui/qt/FormFont.h"
#include "gui/qt/FormSetup.h"

#include <QCoreApplication>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

using swh::Named;

// Stays null until assigned; nothing in this file assigns it.
VersionDialog* TheVersionDialog = nullptr;

namespace {

// Built once, when statics are initialized. The constructor and FormShow both use this one string.
const QString TypeCaption =
    QCoreApplication::translate("VersionDialog", "種別　：　寄付歓迎フリーソフト");

} // namespace

VersionDialog::VersionDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormVersionInfo"));
    setWindowTitle(tr("バージョン情報"));
    setFont(swh::FormFont());
    // Only title, system menu and close button hints are given, so the window offers no minimize
    // or maximize.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(312, 132);

    ImageIcon = Named(new QLabel(this), "ImageIcon");
    // Widgets are placed by absolute pixel geometry, with no layout, inside the fixed 312 by 132
    // client area.
    ImageIcon->setGeometry(16, 16, 41, 41);
    LabelCaptionVersion =
        Named(new QLabel(tr("バージョン情報　：　3.00"), this), "LabelCaptionVersion");
    LabelCaptionVersion->setGeometry(72, 20, 224, 16);
    LabelCaptionType = Named(new QLabel(TypeCaption, this), "LabelCaptionType");
    LabelCaptionType->setGeometry(72, 44, 224, 16);
    ButtonDonate = Named(new QPushButton(tr("寄付"), this), "ButtonDonate");
    ButtonDonate->setGeometry(136, 94, 75, 25);
    ButtonOK = Named(new QPushButton(QStringLiteral("OK"), this), "ButtonOK");
    ButtonOK->setGeometry(221, 94, 75, 25);

    connect(ButtonOK, &QPushButton::clicked, this, &VersionDialog::ButtonOKClick);
    connect(ButtonDonate, &QPushButton::clicked, this, &VersionDialog::ButtonDonateClick);
}

void VersionDialog::FormShow() {
    // The program's own icon, the one compiled into it; each showing replaces the picture.
    ImageIcon->setPixmap(QIcon(QStringLiteral(":/icons/run.png")).pixmap(32, 32));
    LabelCaptionType->setText(TypeCaption);
}

void VersionDialog::ButtonOKClick() {
    accept();
}

// The page name is appended directly to HomepageUrl, so the result names a page under it only if
// HomepageUrl ends with '/'.
void VersionDialog::ButtonDonateClick() {
    swh::OpenWithDesktop(std::string(swh::HomepageUrl) + "donate.html");
}

// FormShow runs before the base handler, so the icon and text are in place when the window
// appears.
void VersionDialog::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}
