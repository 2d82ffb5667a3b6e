// SPDX-License-Identifier: MIT
#pragma once
// Reads the folder contents view's folder off the GUI thread, one folder at a time: a folder of
// hundreds of thousands of entries, or one on a slow network mount, never holds the window. A
// folder asked for while another is read waits, and only the newest one asked for is read next;
// what was read for a text no longer asked for is dropped.
#include "gui/editor/FolderContents.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

namespace swh {

class FolderContentsReader : public QObject {
    Q_OBJECT
public:
    explicit FolderContentsReader(QObject* parent = nullptr);
    // Waits for a reading in progress; its result is dropped.
    ~FolderContentsReader() override;

    // Reads the folder named by `folderText`; its entries are handed to OnRead.
    void Request(const QString& folderText);
    // Waits until every folder asked for has been read and handed on (tests, benches).
    void WaitUntilIdle();

    // Takes the entries read, on the GUI thread. A function rather than a signal: a signal
    // would copy a folder of hundreds of thousands of entries on its way.
    std::function<void(std::vector<FolderContentsEntry>)> OnRead;

private:
    void Start(const QString& folderText);
    // On the GUI thread, once the reading of `generation` has ended.
    void Finished(unsigned generation);

    std::thread thread_;
    unsigned generation_ = 0; // of the reading in progress or last ended
    bool reading_ = false;
    std::optional<QString> next_;             // asked for during a reading
    std::vector<FolderContentsEntry> result_; // written by the reading thread, read after join
};

} // namespace swh
