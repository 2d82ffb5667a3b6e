// SPDX-License-Identifier: MIT
#pragma once
// What the tray icon says, given in CP932: balloons, failures that must be seen, and the tip, each
// cut to the icon's limits and kept in the icon's record, which the resident form owns (tests and
// the list editor read it back). Whether a balloon is wanted at all is the caller's to decide.
#include <QString>
#include <string>

namespace swh {

class TrayIcon;

// What the tray icon shows: its tip and the last notice, CP932 like every stored text.
struct TrayNoticeRecord {
    std::string Tip;       // at most 127 bytes
    std::string InfoTitle; // at most 63 bytes
    std::string Info;      // at most 255 bytes
    unsigned Timeout = 5000;
};

class TrayNotices {
public:
    TrayNotices(TrayNoticeRecord& record, TrayIcon& icon) : Record_(record), Icon_(icon) {}

    void ShowBalloon(const std::string& title, const std::string& text);
    // A failure is not replaced unseen by the balloons that follow it.
    void ShowFailure(const std::string& title, const std::string& text);
    // Without a display only a change of the tip's first line is written out: the lines below it
    // follow the cleaning and the schedule, which standard error need not.
    void SetTip(const std::string& text);

    // The whole tip: "Sorrelwickhaven" (with "[一時停止]" while paused); on a second line, while
    // the settings could not be saved, that they are not; then `detail` (the cleaning in progress
    // or the next run) and `lastRun`, each on a line of its own when there is one. The last run
    // comes last, so that the tip's limit cuts it first.
    static std::string TipText(bool paused, bool settingsUnsaved, const std::string& detail,
                               const std::string& lastRun);

private:
    TrayNoticeRecord& Record_;
    TrayIcon& Icon_;
};

} // namespace swh
