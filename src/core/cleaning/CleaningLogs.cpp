// SPDX-License-Identifier: MIT
#include "core/cleaning/CleaningLogs.h"

#include "system/Clock.h"
#include "system/HostPath.h"

#include <cerrno>
#include <utility>

namespace swh {
namespace {

constexpr const char* Rule = "====================================";

// Lines are written in pieces of about this size while a large folder is walked.
constexpr std::size_t GatheredBytes = 64 * 1024;

// A file name may hold any byte but "/" and NUL. A CR or LF in it would start a forged line of the
// log, so control bytes are written as "?", as characters that CP932 cannot hold already are.
// Neither a control byte nor 0x7F is ever the second byte of a CP932 character.
void AppendLoggedName(std::string& line, const std::string& name) {
    for (char c : name)
        line += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
}

} // namespace

// The stem is missing when the item name cannot be a file name here: a "/" would put the file
// into another folder (or outside the log folder, with ".."), and a NUL byte would cut the name
// short. Such an item is cleaned all the same; it only has no log.
CleaningLogs::Log::Log(bool enabled, bool separate, const std::string& dataFolder,
                       const char* folderName, const std::string& itemName)
    : Enabled(enabled), Separate(separate), Folder(dataFolder + folderName) {
    if (itemName.find('/') == std::string::npos && itemName.find('\0') == std::string::npos)
        PathStem = Folder + "/" + HostPathFromCp932(itemName);
}

CleaningLogs::CleaningLogs(const LogSettings& settings, const std::string& dataFolder,
                           const std::string& itemName, FailureHandler onFailure)
    : itemName_(itemName), onFailure_(std::move(onFailure)),
      deleteLog_(settings.MakeDeleteLog, settings.SepDeleteLog, dataFolder, "ClearLog", itemName),
      errorLog_(settings.MakeErrorLog, settings.SepErrorLog, dataFolder, "ErrorLog", itemName) {}

void CleaningLogs::UpdateMinute(TDateTime now) {
    // A walk writes many lines a second: the calendar work is done once a minute.
    if (now >= minuteBegins_ && now < minuteEnds_)
        return;
    const CivilDateTime t = DecodeDateTime(now);
    const long long minute =
        (((t.Year * 13LL + t.Month) * 32 + t.Day) * 24 + t.Hour) * 60 + t.Minute;
    if (minute == minute_)
        return;
    minute_ = minute;
    lineStamp_ = FormatDateTime("yyyy/mm/dd hh:mm\t", now);
    fileStamp_ = FormatDateTime("yyyymmdd_hhmm", now);
    minuteBegins_ = EncodeDateTime({t.Year, t.Month, t.Day, t.Hour, t.Minute, 0});
    minuteEnds_ = minuteBegins_ + 1.0 / 1440.0;
}

std::optional<std::string> CleaningLogs::PathOf(const Log& log, TDateTime now) {
    if (!log.PathStem)
        return std::nullopt;
    UpdateMinute(now);
    return *log.PathStem + (log.Separate ? "#" + fileStamp_ : std::string()) + ".log";
}

void CleaningLogs::WriteLogHeaders(const std::string& folderPath) {
    const TDateTime now = Now();
    const std::string header = std::string(Rule) + "\r\nItemName : " + itemName_ +
                               "\r\nPath : " + folderPath + "\r\n" + Rule + "\r\n";
    CreateWithHeader(deleteLog_, now, header);
    CreateWithHeader(errorLog_, now, header);
}

bool CleaningLogs::MakeFolder(const Log& log) {
    // The logs name what was deleted: a new log folder is for the user alone, even beside a
    // program that every user may read. One that is there keeps the mode its user gave it.
    const Result made = CreateFolder(log.Folder, 0700);
    if (made || FolderExists(log.Folder))
        return true;
    // A name taken by something that is not a folder is what stands in the way.
    Failed(log.Folder, made.Error() == EEXIST ? Result::Failed(Step::Create, ENOTDIR) : made);
    return false;
}

void CleaningLogs::CreateWithHeader(Log& log, TDateTime now, const std::string& header) {
    const std::optional<std::string> path = PathOf(log, now);
    if (!path) {
        MakeFolder(log);
        return;
    }
    // Made only where nothing is: a log that is there has its header already. The folder is
    // looked at only when the file cannot be made, which is once in the life of the folder.
    Result made = log.File.Create(*path);
    if (!made && (made.Error() == ENOENT || made.Error() == ENOTDIR)) {
        if (!MakeFolder(log))
            return;
        made = log.File.Create(*path);
    }
    if (!made) {
        if (made.Error() != EEXIST)
            Failed(*path, made);
        return;
    }
    log.OpenedMinute = minute_;
    if (const Result written = log.File.Append(header); !written)
        Failed(*path, written);
}

void CleaningLogs::Failed(const std::string& hostPath, const Result& error) {
    // One notice says it: the lines after it would fail alike.
    if (failureTold_ || !onFailure_)
        return;
    failureTold_ = true;
    onFailure_(hostPath, error);
}

CleaningLogs::~CleaningLogs() {
    try {
        Flush();
    } catch (...) {
        // Out of memory while telling a failed write: the outcome is all that can say it.
    }
}

void CleaningLogs::Flush() {
    Flush(deleteLog_);
    Flush(errorLog_);
}

void CleaningLogs::Flush(Log& log) {
    if (log.Gathered.empty())
        return;
    if (const Result written = log.File.Append(log.Gathered); !written)
        Failed(log.File.Path(), written);
    log.Gathered.clear();
}

void CleaningLogs::WriteDeleteLog(const std::string& entryName, bool isFile) {
    WriteLine(deleteLog_, entryName, isFile);
}

void CleaningLogs::WriteErrorLog(const std::string& entryName, bool isFile) {
    WriteLine(errorLog_, entryName, isFile);
}

void CleaningLogs::WriteLine(Log& log, const std::string& entryName, bool isFile) {
    if (!log.Enabled || !log.PathStem)
        return;
    const TDateTime now = Now();
    UpdateMinute(now);
    // A log split by the minute moves on to the next file when the minute changes mid-walk; a
    // log that could not be opened is tried again at its next line.
    if (!log.File.IsOpen() || (log.Separate && log.OpenedMinute != minute_)) {
        const std::optional<std::string> path = PathOf(log, now);
        if (log.File.Path() != *path) {
            Flush(log); // the lines of the minute before go into its own file
            if (const Result opened = log.File.Open(*path); !opened) {
                Failed(*path, opened);
                return;
            }
        }
        log.OpenedMinute = minute_;
    }
    std::string& lines = log.Gathered;
    lines += lineStamp_;
    lines += isFile ? "[File] " : "[DIR] ";
    AppendLoggedName(lines, entryName);
    lines += "\r\n";
    if (lines.size() >= GatheredBytes)
        Flush(log);
}

} // namespace swh
