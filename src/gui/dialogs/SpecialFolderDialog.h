// SPDX-License-Identifier: MIT
#pragma once
// SpecialFolderDialog: the special folder picker, created once at start and shown modally from
// the folder tree dialog. Its only state is the chosen option, kept from one showing to the next
// until Cancel (or an option the desktop has no folder for) clears it.
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QRadioButton;

class SpecialFolderDialog : public QDialog {
    Q_OBJECT
public:
    explicit SpecialFolderDialog(QWidget* parent = nullptr);

    void ButtonOKClick();
    void ButtonCancelClick();

    // The desktop's folder for the chosen option, or `currentPath` unchanged when none is chosen
    // or the environment names no such folder. An option the desktop has no folder for shows
    // "ご使用のOSには対応しておりません。" and clears the choice.
    QString GetSpecialDirPath(const QString& currentPath);

    QWidget* PanelSPDirGroup = nullptr;
    QRadioButton* RadioButtonTrash = nullptr;
    QLabel* LabelCaptionTrash = nullptr;
    QRadioButton* RadioButtonRecent = nullptr;
    QLabel* LabelCaptionRecent = nullptr;
    QRadioButton* RadioButtonIETemp = nullptr;
    QLabel* LabelCaptionIETemp = nullptr;
    QRadioButton* RadioButtonCookie = nullptr;
    QLabel* LabelCaptionCookie = nullptr;
    QRadioButton* RadioButtonHistory = nullptr;
    QLabel* LabelCaptionHistory = nullptr;
    QRadioButton* RadioButtonStartUp = nullptr;
    QLabel* LabelCaptionStartUp = nullptr;
    QWidget* PanelSPDirButton = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonCancel = nullptr;

public slots:
    // Closing by the window manager or Escape counts as Cancel.
    void reject() override;

private:
    void ClearOptions();
};

extern SpecialFolderDialog* TheSpecialFolderDialog;
