// SPDX-License-Identifier: MIT
#include "gui/qt/MessageBox.h"

#include "gui/qt/Display.h"
#include "gui/qt/PlainText.h"
#include "gui/qt/StandardErrorLine.h"
#include "gui/qt/TerminationSignals.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace swh {
namespace {

// One responder per process, created on first use and empty until a test sets one.
MessageBoxResponder& Responder() {
    static MessageBoxResponder responder;
    return responder;
}

} // namespace

// Passing an empty function clears the responder, and real boxes are shown again.
void SetMessageBoxResponderForTesting(MessageBoxResponder responder) {
    Responder() = std::move(responder);
}

MessageResult ShowMessageBox(const QString& text, const QString& title, MessageButtons buttons,
                             const QString& action) {
    // A set responder comes before the display and termination checks, and it receives the same
    // request MakeMessageBox would build.
    if (Responder())
        return Responder()(MessageBoxRequest{text, title, buttons, action});

    // Without a display nobody could answer: the box is written as balloons are and answered
    // with its default button.
    if (HasNoDisplay()) {
        // For example, title "Error" and text "x" give the line "[Error] x"; line breaks in the
        // text become blanks.
        WriteStandardErrorLine(QStringLiteral("[") + title + QStringLiteral("] ") + text);
        // When termination is also requested, control falls through to the termination answers
        // below, so a headless question gets No or Cancel rather than Yes.
        if (!TerminationRequested())
            return buttons == MessageButtons::Ok ? MessageResult::Ok : MessageResult::Yes;
    }
    // The program is ending: no new box waits; it gets the answer that closing it would give.
    if (TerminationRequested()) {
        // Each answer is the result of that box's escape button as MakeMessageBox sets it: OK, No
        // or Cancel.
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

    const std::unique_ptr<QMessageBox> box =
        MakeMessageBox(MessageBoxRequest{text, title, buttons, action});
    box->exec();
    // With no clicked button, the role counts as invalid and the answer falls to the defaults
    // below.
    const QMessageBox::ButtonRole clicked = box->clickedButton() != nullptr
                                                ? box->buttonRole(box->clickedButton())
                                                : QMessageBox::InvalidRole;
    switch (buttons) {
    case MessageButtons::Ok:
        return MessageResult::Ok;
    case MessageButtons::ActionOrOk:
        // Only the remedy button has ApplyRole, so Yes means the remedy was chosen; anything else,
        // Escape included, reads as OK.
        return clicked == QMessageBox::ApplyRole ? MessageResult::Yes : MessageResult::Ok;
    case MessageButtons::YesNo:
    case MessageButtons::YesNoCancel:
        if (clicked == QMessageBox::YesRole)
            return MessageResult::Yes;
        if (clicked == QMessageBox::NoRole)
            return MessageResult::No;
        // Neither Yes nor No was clicked: the result is Cancel where the box offers it, else No.
        return buttons == MessageButtons::YesNoCancel ? MessageResult::Cancel : MessageResult::No;
    }
    // Reached only for a value outside the enum, so that every path returns.
    return MessageResult::Ok;
}

std::unique_ptr<QMessageBox> MakeMessageBox(const MessageBoxRequest& request) {
    // The title goes through PlainWindowTitle so that "[*]" in a name shows as written.
    auto box = std::make_unique<QMessageBox>(QMessageBox::NoIcon, PlainWindowTitle(request.Title),
                                             request.Text);
    box->setTextFormat(Qt::PlainText);
    switch (request.Buttons) {
    case MessageButtons::ActionOrOk: {
        QPushButton* remedy = box->addButton(request.Action, QMessageBox::ApplyRole);
        QPushButton* ok = box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        // Enter picks the remedy and Escape picks OK.
        box->setDefaultButton(remedy);
        box->setEscapeButton(ok);
        break;
    }
    case MessageButtons::Ok: {
        QPushButton* ok = box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box->setDefaultButton(ok);
        box->setEscapeButton(ok);
        break;
    }
    case MessageButtons::YesNo:
    case MessageButtons::YesNoCancel: {
        // The captions go through translate so a translator can replace them; "&Y" makes Alt+Y
        // press the button.
        QPushButton* yes = box->addButton(QCoreApplication::translate("MessageBox", "はい(&Y)"),
                                          QMessageBox::YesRole);
        QPushButton* no = box->addButton(QCoreApplication::translate("MessageBox", "いいえ(&N)"),
                                         QMessageBox::NoRole);
        QPushButton* cancel = nullptr;
        if (request.Buttons == MessageButtons::YesNoCancel)
            cancel = box->addButton(QCoreApplication::translate("MessageBox", "キャンセル"),
                                    QMessageBox::RejectRole);
        box->setDefaultButton(yes);
        // Escape gives Cancel where the box has it, else No, which matches what ShowMessageBox
        // returns when the program is ending.
        box->setEscapeButton(cancel != nullptr ? cancel : no);
        break;
    }
    }
    // The caller owns the box; ShowMessageBox runs it modally.
    return box;
}

} // namespace swh
