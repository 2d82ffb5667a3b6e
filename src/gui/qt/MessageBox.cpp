// SPDX-License-Identifier: MIT
#include "gui/qt/MessageBox.h"

#include "gui/qt/Display.h"
#include "gui/qt/StandardErrorLine.h"
#include "gui/qt/TerminationSignals.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace swh {
namespace {

MessageBoxResponder& Responder() {
    static MessageBoxResponder responder;
    return responder;
}

} // namespace

void SetMessageBoxResponderForTesting(MessageBoxResponder responder) {
    Responder() = std::move(responder);
}

MessageResult ShowMessageBox(const QString& text, const QString& title, MessageButtons buttons,
                             const QString& action) {
    if (Responder())
        return Responder()(MessageBoxRequest{text, title, buttons, action});

    // Without a display nobody could answer: the box is written as balloons are and answered
    // with its default button.
    if (HasNoDisplay()) {
        WriteStandardErrorLine(QStringLiteral("[") + title + QStringLiteral("] ") + text);
        if (!TerminationRequested())
            return buttons == MessageButtons::Ok ? MessageResult::Ok : MessageResult::Yes;
    }
    // The program is ending: no new box waits; it gets the answer that closing it would give.
    if (TerminationRequested()) {
        switch (buttons) {
        case MessageButtons::Ok:
        case MessageButtons::ActionOrOk:
            return MessageResult::Ok;
        case MessageButtons::YesNo:
            return MessageResult::No;
        case MessageButtons::YesNoCancel:
            return MessageResult::Cancel;
        }
    }

    QMessageBox box(QMessageBox::NoIcon, title, text);
    if (buttons == MessageButtons::ActionOrOk) {
        QPushButton* remedy = box.addButton(action, QMessageBox::ApplyRole);
        QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.setDefaultButton(remedy);
        box.setEscapeButton(ok);
        box.exec();
        return box.clickedButton() == remedy ? MessageResult::Yes : MessageResult::Ok;
    }
    if (buttons == MessageButtons::Ok) {
        QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.setDefaultButton(ok);
        box.setEscapeButton(ok);
        box.exec();
        return MessageResult::Ok;
    }
    QPushButton* yes =
        box.addButton(QCoreApplication::translate("MessageBox", "はい(&Y)"), QMessageBox::YesRole);
    QPushButton* no =
        box.addButton(QCoreApplication::translate("MessageBox", "いいえ(&N)"), QMessageBox::NoRole);
    QPushButton* cancel = nullptr;
    if (buttons == MessageButtons::YesNoCancel)
        cancel = box.addButton(QCoreApplication::translate("MessageBox", "キャンセル"),
                               QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel != nullptr ? cancel : no);
    box.exec();
    if (box.clickedButton() == yes)
        return MessageResult::Yes;
    if (box.clickedButton() == no)
        return MessageResult::No;
    return cancel != nullptr ? MessageResult::Cancel : MessageResult::No;
}

} // namespace swh
