// SPDX-License-Identifier: MIT
#include "gui/tray/RunUndo.h"

#include "gui/qt/QtText.h"
#include "system/ErrorText.h"

#include <QAction>
#include <QCoreApplication>
#include <cerrno>
#include <ctime>
#include <sys/stat.h>

namespace swh {
namespace {

// Every text below is looked up under the "RunUndo" context, and its Japanese source text is the
// key.
QString Tr(const char* text) {
    return QCoreApplication::translate("RunUndo", text);
}

// A report names this many entries that did not come back; the rest are counted.
constexpr std::size_t MostNamed = 10;

// The record as last read for a menu, and how the file stood then: a menu opens often, and the
// record of a user who keeps months of trash is large, so it is read again only when it changed.
struct ReadRecord {
    // Stays false until a load succeeded while the file was there, so a missing file or a failed
    // read is read again at the next menu.
    bool Known = false;
    dev_t Device = 0;
    ino_t Inode = 0;
    off_t Size = 0;
    timespec Changed{};
    TrashRecordState State;
};

// Reloads whenever the file's device, inode, size or modification time differ from the last read,
// and otherwise returns the cached state. The reference stays good only until the next call.
const TrashRecordState& RecordForMenus() {
    static ReadRecord read; // the GUI thread's alone
    const TrashJournal journal = ProgramTrashJournal();
    struct stat now {};
    const bool there = ::stat(journal.Path().c_str(), &now) == 0;
    if (read.Known && there && now.st_dev == read.Device && now.st_ino == read.Inode &&
        now.st_size == read.Size && now.st_mtim.tv_sec == read.Changed.tv_sec &&
        now.st_mtim.tv_nsec == read.Changed.tv_nsec)
        return read.State;
    // When stat failed, `now` keeps its zeroes, and Known is false, so the next call reads again
    // however the fields compare.
    read.State = journal.Load();
    read.Known = there && read.State.Read.Ok();
    read.Device = now.st_dev;
    read.Inode = now.st_ino;
    read.Size = now.st_size;
    read.Changed = now.st_mtim;
    return read.State;
}

} // namespace

// Checks in this order: an unreadable record disables with its error, any undoable entry enables,
// and otherwise a run that skipped the trash is named before the plain "nothing to take back".
UndoState UndoStateFor(const std::vector<std::string>& items) {
    const TrashRecordState& state = RecordForMenus();
    if (!state.Read)
        return {false, Tr("ゴミ箱への移動の記録を読み込めません（") +
                           QStringFromCp932(ErrorReasonText(state.Read.Error())) + Tr("）")};
    const UndoPlan plan = PlanUndo(state, items);
    if (!plan.Undoable.empty())
        return {true, {}};
    if (!plan.DeletedForGood.empty())
        return {false, Tr("前回の削除はゴミ箱を使わなかったため元に戻せません")};
    return {false, Tr("ゴミ箱に移動した削除がないため元に戻せるものはありません")};
}

void ApplyUndoState(QAction& action, const UndoState& state) {
    action.setEnabled(state.Possible);
    // Enabled, the tip is the entry's own text without its mnemonic marks: "&Undo" becomes "Undo".
    action.setToolTip(state.Possible ? action.text().remove(QLatin1Char('&')) : state.Why);
}

QString UndoReport(const UndoOutcome& outcome) {
    QString report = QString::number(outcome.Restored) + Tr("件を元に戻しました。");
    if (!outcome.Record)
        report += Tr("\nゴミ箱への移動の記録を読み書きできません（") +
                  QStringFromCp932(ErrorReasonText(outcome.Record.Error())) + Tr("）。");
    for (const std::string& item : outcome.DeletedForGood)
        report += Tr("\n「") + QStringFromCp932(item) +
                  Tr("」の前回の削除はゴミ箱を使わなかったため元に戻せません。");
    if (!outcome.NotRestored.empty())
        report +=
            Tr("\n戻せなかったもの（") + QString::number(outcome.NotRestored.size()) + Tr("件）:");
    // With 13 entries not restored, the first 10 get a line each and the last line counts the
    // other 3.
    for (std::size_t i = 0; i < outcome.NotRestored.size() && i < MostNamed; ++i) {
        const EntryReturn& entry = outcome.NotRestored[i];
        QString why;
        // EEXIST means something of that name now stands at the original path, so the entry is
        // left in the trash; ESTALE and ENOENT share one text.
        if (entry.Why.Error() == EEXIST)
            why = Tr("同じ名前のものがあります。ゴミ箱に残っています");
        else if (entry.Why.Error() == ESTALE || entry.Why.Error() == ENOENT)
            why = Tr("もうゴミ箱にないか、移動したときのものではありません");
        else
            why = QStringFromCp932(ErrorReasonText(entry.Why.Error()));
        report += QStringLiteral("\n") + QStringFromHostName(entry.Entry.OriginalPath) + Tr("（") +
                  why + Tr("）");
    }
    if (outcome.NotRestored.size() > MostNamed)
        report +=
            Tr("\nほか ") + QString::number(outcome.NotRestored.size() - MostNamed) + Tr("件");
    return report;
}

} // namespace swh
