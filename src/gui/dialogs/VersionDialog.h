// SPDX-License-Identifier: MIT
#pragma once
// VersionDialog: the version dialog, created once at start and shown modally: the program's
// icon, version and kind, and a button that opens the donation page.
#include <QDialog>

class QLabel;
class QPushButton;

class VersionDialog : public QDialog {
    Q_OBJECT
public:
    explicit VersionDialog(QWidget* parent = nullptr);

    void FormShow();
    void ButtonOKClick();
    // Opens the donation page; the dialog stays open.
    void ButtonDonateClick();

    QLabel* ImageIcon = nullptr;
    QLabel* LabelCaptionVersion = nullptr;
    QLabel* LabelCaptionType = nullptr;
    QPushButton* ButtonDonate = nullptr;
    QPushButton* ButtonOK = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

extern VersionDialog* TheVersionDialog;
