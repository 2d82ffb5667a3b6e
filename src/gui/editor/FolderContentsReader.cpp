// SPDX-License-Identifier: MIT
#include "gui/editor/FolderContentsReader.h"

#include <QMetaObject>
#include <utility>

namespace swh {

FolderContentsReader::FolderContentsReader(QObject* parent) : QObject(parent) {}

FolderContentsReader::~FolderContentsReader() {
    if (thread_.joinable())
        thread_.join();
}

void FolderContentsReader::Request(const QString& folderText) {
    if (reading_) {
        next_ = folderText;
        return;
    }
    Start(folderText);
}

void FolderContentsReader::Start(const QString& folderText) {
    if (thread_.joinable())
        thread_.join();
    reading_ = true;
    const unsigned generation = ++generation_;
    // A copy of its own for the reading thread: a QString copied as usual would share its text
    // with the editor's box, counted by the two threads at once.
    QString text(folderText.constData(), folderText.size());
    thread_ = std::thread([this, text = std::move(text), generation] {
        result_ = ReadFolderContents(text);
        // Delivered on the GUI thread; a reader gone by then takes the event with it.
        QMetaObject::invokeMethod(
            this, [this, generation] { Finished(generation); }, Qt::QueuedConnection);
    });
}

void FolderContentsReader::Finished(unsigned generation) {
    // WaitUntilIdle may have handed this reading on already.
    if (!reading_ || generation != generation_)
        return;
    if (thread_.joinable())
        thread_.join();
    reading_ = false;
    if (next_) {
        // A newer text was asked for meanwhile: what was read is no longer what is wanted.
        const QString text = *std::exchange(next_, std::nullopt);
        Start(text);
        return;
    }
    if (OnRead)
        OnRead(std::move(result_));
}

void FolderContentsReader::WaitUntilIdle() {
    while (reading_)
        Finished(generation_);
}

} // namespace swh
