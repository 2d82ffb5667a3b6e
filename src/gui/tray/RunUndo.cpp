// SPDX-License-Identifier: MIT
#include "gui/tray/RunUndo.h"

#include "gui/qt/QtText.h"
#include "system/ErrorText.h"

#include <QAction>
#include <QCoreApplication>
#include <cerrno>

namespace swh {
namespace {

QString Tr(const char* text) {
    return QCoreApplication::translate("RunUndo", text);
}

// A report names this many entries that did not come back; the rest are counted.
constexpr std::size_t MostNamed = 10;

} // namespace

UndoState UndoStateFor(const std::vector<std::string>& items) {
    const TrashRecordState state = ProgramTrashJournal().Load();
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
    action.setToolTip(state.Possible ? action.text().remove(QLatin1Char('&')) : state.Why);
}

QString UndoReport(const UndoOutcome& outcome) {
    QString report = QString::number(outcome.Restored) + Tr(" 件を元に戻しました。");
    if (!outcome.Record)
        report += Tr("\nゴミ箱への移動の記録を読み書きできません（") +
                  QStringFromCp932(ErrorReasonText(outcome.Record.Error())) + Tr("）。");
    for (const std::string& item : outcome.DeletedForGood)
        report += Tr("\n「") + QStringFromCp932(item) +
                  Tr("」の前回の削除はゴミ箱を使わなかったため元に戻せません。");
    if (!outcome.NotRestored.empty())
        report +=
            Tr("\n戻せなかったもの（") + QString::number(outcome.NotRestored.size()) + Tr(" 件）:");
    for (std::size_t i = 0; i < outcome.NotRestored.size() && i < MostNamed; ++i) {
        const EntryReturn& entry = outcome.NotRestored[i];
        QString why;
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
            Tr("\nほか ") + QString::number(outcome.NotRestored.size() - MostNamed) + Tr(" 件");
    return report;
}

} // namespace swh
