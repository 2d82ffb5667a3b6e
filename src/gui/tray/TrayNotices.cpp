// SPDX-License-Identifier: MIT
#include "gui/tray/TrayNotices.h"

#include "gui/qt/QtText.h"
#include "gui/tray/TrayIcon.h"
#include "system/Cp932.h"

namespace swh {
namespace {

// A cleaning asks for the same two balloons thousands of times; convert each text once. The
// result is a copy (QString shares its data, so copying is cheap): a reference into a slot would
// be overwritten when the other text of the same balloon takes that slot.
QString Converted(const std::string& cp932) {
    struct Entry {
        std::string Cp932;
        QString Text;
    };
    static Entry recent[4];
    static unsigned nextSlot = 0;
    for (const Entry& e : recent)
        if (e.Cp932 == cp932 && !e.Text.isNull())
            return e.Text;
    Entry& slot = recent[nextSlot++ % 4];
    slot.Cp932 = cp932;
    slot.Text = QStringFromCp932(cp932);
    return slot.Text;
}

std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

} // namespace

void TrayNotices::ShowBalloon(const std::string& title, const std::string& text) {
    Record_.InfoTitle = TruncateCp932(title, 63);
    Record_.Info = TruncateCp932(text, 255);
    Record_.Timeout = 5000;
    Icon_.ShowBalloon(Converted(Record_.InfoTitle), Converted(Record_.Info),
                      static_cast<int>(Record_.Timeout));
}

void TrayNotices::ShowFailure(const std::string& title, const std::string& text) {
    Record_.InfoTitle = TruncateCp932(title, 63);
    Record_.Info = TruncateCp932(text, 255);
    Icon_.ShowFailure(QStringFromCp932(Record_.InfoTitle), QStringFromCp932(Record_.Info),
                      static_cast<int>(Record_.Timeout));
}

void TrayNotices::SetTip(const std::string& text) {
    const std::string before = Record_.Tip;
    Record_.Tip = TruncateCp932(text, 127);
    if (Icon_.WritesToStandardError() && FirstLine(before) == FirstLine(Record_.Tip))
        return;
    Icon_.SetTip(QStringFromCp932(Record_.Tip));
}

std::string TrayNotices::TipText(bool paused, bool settingsUnsaved, const std::string& detail,
                                 const std::string& lastRun) {
    // Each part appended on its own: GCC 12 at -O3 warns falsely of an overlapping copy in
    // "\n" + text (-Wrestrict).
    std::string tip = "Sorrelwickhaven";
    if (paused) {
        tip += " [";
        tip += Cp932FromUtf8("一時停止");
        tip += ']';
    }
    if (settingsUnsaved) {
        tip += '\n';
        tip += Cp932FromUtf8("設定が保存されていません");
    }
    for (const std::string* line : {&detail, &lastRun}) {
        if (line->empty())
            continue;
        tip += '\n';
        tip += *line;
    }
    return tip;
}

} // namespace swh
