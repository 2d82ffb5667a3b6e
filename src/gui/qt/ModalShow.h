// SPDX-License-Identifier: MIT
#pragma once
// Every modal showing of a form goes through here, so tests can script the dialog instead of
// waiting on a nested loop.
#include <functional>

class QDialog;

namespace swh {

// Shows `dialog` modally and returns its result code. Once the program is ending it is not shown
// and the result is QDialog::Rejected.
int ShowModal(QDialog& dialog);

// While set, the dialog is not run: the responder acts on it and returns the result code.
using ModalResponder = std::function<int(QDialog&)>;
void SetModalResponderForTesting(ModalResponder responder);

// Rejects every open modal dialog and closes every other modal window, topmost first, so that
// their nested loops return and the handlers that opened them can end.
void CloseActiveModalWidgets();

} // namespace swh
