// SPDX-License-Identifier: MIT
#pragma once
// Every open and save dialog of the program goes through here. Tests answer them through a
// responder instead of clicking.
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace swh {

enum class FileDialogKind {
    Open, // the chosen file need not exist
    Save, // does not ask about an existing file: the caller asks, in the program's words, about
          // the name it will really write
};

struct FileDialogRequest {
    FileDialogKind Kind;
    QString Folder; // the folder the dialog starts in
    QString Filter; // "name(*.ext)"
};

// The chosen file's path (host), or nothing when the user cancelled.
std::optional<QString> ShowFileDialog(FileDialogKind kind, const QString& folder,
                                      const QString& filter, QWidget* parent);

// While set, no dialog is shown: the responder sees each request and gives the answer.
using FileDialogResponder = std::function<std::optional<QString>(const FileDialogRequest&)>;
void SetFileDialogResponderForTesting(FileDialogResponder responder);

} // namespace swh
