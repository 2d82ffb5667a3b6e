// SPDX-License-Identifier: MIT
#pragma once
// The delete log and the error log of one item: one file each (or one per item and minute) in
// ClearLog/ and ErrorLog/ of the data folder, CP932 with CR LF, appended to and never rewritten.
// Both stay open for the length of the item's walk. A walk deletes faster than a write a line
// would keep up with: lines are gathered and written when the walk is done with a folder, when
// 64 KiB have gathered, and at the end, so a process killed outright loses at most the lines of
// the folder it was in, and a line is only ever written after what it names has gone. No Qt.
#include "system/DateTime.h"
#include "system/FileOps.h"

#include <functional>
#include <optional>
#include <string>

namespace swh {

// The log settings of a cleaning, copied when it starts.
struct LogSettings {
    bool MakeDeleteLog = true;
    bool SepDeleteLog = false; // one file per minute, "item#yyyymmdd_hhmm.log"
    bool MakeErrorLog = true;
    bool SepErrorLog = false;
};

class CleaningLogs {
public:
    // Told the host path of a log (or its folder) that could not be made or written, and why;
    // once per CleaningLogs, that is once per walk. The walk goes on.
    using FailureHandler = std::function<void(const std::string& hostPath, const Result& error)>;

    // The logs of the item `itemName` (CP932) below `dataFolder` (host, ending in "/").
    CleaningLogs(const LogSettings& settings, const std::string& dataFolder,
                 const std::string& itemName, FailureHandler onFailure = {});
    // Writes what is gathered.
    ~CleaningLogs();
    CleaningLogs(const CleaningLogs&) = delete;
    CleaningLogs& operator=(const CleaningLogs&) = delete;

    // Gives each log file its header block when it is new; both, whether logging is on or not.
    void WriteLogHeaders(const std::string& folderPath);
    // One line for a deleted (or removed) entry, and one for an entry that could not go.
    void WriteDeleteLog(const std::string& entryName, bool isFile);
    void WriteErrorLog(const std::string& entryName, bool isFile);
    // Writes the lines gathered so far: the walk is done with a folder.
    void Flush();

private:
    struct Log {
        Log(bool enabled, bool separate, const std::string& dataFolder, const char* folderName,
            const std::string& itemName);
        bool Enabled;
        bool Separate;
        std::string Folder;                  // ClearLog/ or ErrorLog/ of the data folder
        std::optional<std::string> PathStem; // the file's path up to its stamp or ".log"
        AppendingFile File;
        long long OpenedMinute = -1; // the minute whose file is open, for a split log
        std::string Gathered;        // lines not written yet
    };
    std::optional<std::string> PathOf(const Log& log, TDateTime now);
    // Makes the log file with its header when it is not there yet (and its folder when that is
    // missing); the file stays open for the lines.
    void CreateWithHeader(Log& log, TDateTime now, const std::string& header);
    bool MakeFolder(const Log& log);
    void WriteLine(Log& log, const std::string& entryName, bool isFile);
    void Flush(Log& log);
    // The parts of a line and of a file name that change only with the minute, formatted once.
    void UpdateMinute(TDateTime now);
    void Failed(const std::string& hostPath, const Result& error);

    std::string itemName_;
    FailureHandler onFailure_;
    bool failureTold_ = false;
    Log deleteLog_;
    Log errorLog_;
    long long minute_ = -1;
    TDateTime minuteBegins_ = 0.0; // the minute of the stamps, as a range of moments
    TDateTime minuteEnds_ = 0.0;
    std::string lineStamp_; // "yyyy/mm/dd hh:mm\t"
    std::string fileStamp_; // "yyyymmdd_hhmm"
};

} // namespace swh
