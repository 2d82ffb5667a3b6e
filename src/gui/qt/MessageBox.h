// SPDX-License-Identifier: MIT
#pragma once
// Every message box of the program goes through here: no icon, Japanese button captions, owned
// by no visible window. Tests answer boxes through a responder instead of clicking. Without a
// display a box is one line on standard error, answered with its default button (OK, Yes). A
// question with Cancel ("キャンセル") is one whose Escape, and whose closing, is Cancel. An error
// that offers a remedy has the remedy's button (the default, answered Yes) beside OK. The text
// and the title are shown as they are, never read as markup: they name items, folders and files.
#include <QString>
#include <functional>
#include <memory>

class QMessageBox;

namespace swh {

enum class MessageButtons { Ok, YesNo, YesNoCancel, ActionOrOk };
enum class MessageResult { Ok, Yes, No, Cancel };

struct MessageBoxRequest {
    QString Text;
    QString Title;
    MessageButtons Buttons;
    QString Action; // the remedy's caption, for ActionOrOk
};

MessageResult ShowMessageBox(const QString& text, const QString& title, MessageButtons buttons,
                             const QString& action = {});

// The box that ShowMessageBox puts on screen for `request`, with its buttons.
std::unique_ptr<QMessageBox> MakeMessageBox(const MessageBoxRequest& request);

// While set, boxes are not shown: the responder sees each request and gives the answer.
using MessageBoxResponder = std::function<MessageResult(const MessageBoxRequest&)>;
void SetMessageBoxResponderForTesting(MessageBoxResponder responder);

} // namespace swh
