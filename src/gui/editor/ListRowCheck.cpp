// SPDX-License-Identifier: MIT
#include "gui/editor/ListRowCheck.h"

#include "core/cleaning/ExclusionPattern.h"
#include "gui/qt/QtText.h"
#include "system/Cp932.h"
#include "system/FolderStatus.h"
#include "system/HostPath.h"

#include <QCoreApplication>

namespace swh {
namespace {

// Builds the row's name for messages from the item number and, only when field 0 is not empty, the
// name in full-width parentheses: item 2 named "a" gives "アイテムリストの2行目（a）". A row with no fields
// gets the number alone, since value(0) is then empty.
QString RowName(const QStringList& fields, int itemNumber) {
    const QString name = fields.value(0);
    QString text =
        QCoreApplication::translate("ListRowCheck", "アイテムリストの%1行目").arg(itemNumber);
    if (!name.isEmpty())
        text += QCoreApplication::translate("ListRowCheck", "（") + name +
                QCoreApplication::translate("ListRowCheck", "）");
    return text;
}

// Column 0 (the name) and column 4 (the exclusions) hold typed text.
bool IsTypedField(qsizetype column) {
    return column == 0 || column == 4;
}

} // namespace

// Only a text starting with "/" is judged, so an empty or relative text is never refused here. The
// text goes to CP932, then to a host path, before its protection is asked.
std::optional<QString> TargetFolderRefusal(const QString& folder) {
    if (!folder.startsWith(QLatin1Char('/')))
        return std::nullopt;
    switch (ProtectionOfFolderPath(HostPathFromCp932(Cp932FromQString(folder)))) {
    case FolderProtection::None:
        return std::nullopt;
    case FolderProtection::RootOrHome:
        return QCoreApplication::translate(
            "ListRowCheck", "ルートフォルダとホームフォルダは対象フォルダに指定できません。");
    case FolderProtection::PseudoFileSystem:
        return QCoreApplication::translate(
            "ListRowCheck", "システムの仮想ファイルシステム（/proc、/sys、/dev など）の"
                            "フォルダは対象フォルダに指定できません。");
    }
    // Reached only for a value outside the enumerators the switch names.
    return std::nullopt;
}

std::optional<QString> ItemNameRefusal(const QString& name) {
    if (name.contains(QLatin1Char('/')))
        return QCoreApplication::translate("ListRowCheck",
                                           "アイテム名称にスラッシュ（/）は使用できません。");
    return std::nullopt;
}

// value() yields an empty string for a missing field, so a row with fewer than five texts gives
// empty fields rather than reading past the list.
ListItem ListItemFromRow(const QStringList& fields) {
    return ListItem{Cp932FromTypedText(fields.value(0)), Cp932FromQString(fields.value(1)),
                    Cp932FromQString(fields.value(2)), Cp932FromQString(fields.value(3)),
                    Cp932FromTypedText(fields.value(4))};
}

std::optional<Refusal> ExclusionsRefusal(const QString& exclusions, const QString& subject) {
    // Split as the matcher splits them: a trailing ";" adds no pattern.
    QStringList patterns = exclusions.split(QLatin1Char(';'));
    const bool trailingSeparator = patterns.size() > 1 && patterns.constLast().isEmpty();
    if (trailingSeparator)
        patterns.removeLast();
    // An empty text splits to [""], a single part, so it is not trailing and returns here before
    // any pattern is compiled.
    if (exclusions.isEmpty())
        return std::nullopt;
    // Each pattern is compiled as it will be stored, and only the first refused one is reported. A
    // pattern with no fault that does not match every name passes on to the next.
    for (qsizetype i = 0; i < patterns.size(); ++i) {
        const std::string stored = Cp932FromTypedText(patterns[i]);
        const ExclusionPattern compiled(stored);
        const PatternFault fault = compiled.Fault();
        Refusal refusal;
        const QString named = subject +
                              QCoreApplication::translate("ListRowCheck", "例外設定のパターン「") +
                              patterns[i] + QCoreApplication::translate("ListRowCheck", "」");
        // A pattern written as a path would be saved and keep nothing.
        if (fault == PatternFault::None && ReadsAsPath(stored)) {
            refusal.Text =
                named + QCoreApplication::translate(
                            "ListRowCheck", "はフォルダの区切り（「/」や「¥」）を含んでいます。\n"
                                            "パターンはパスではなく、ファイルの名前だけに当てはめ"
                                            "られるため、このままではどのファイルも残りません。\n"
                                            "名前の部分だけを書いてください（サブフォルダの中の"
                                            "ファイルにも当てはまります）。");
            return refusal;
        }
        if (fault == PatternFault::None && !compiled.MatchesEveryName())
            continue;
        // The None case can only be reached here for a faultless pattern that matches every name.
        switch (fault) {
        case PatternFault::Empty:
            refusal.Text =
                subject + QCoreApplication::translate("ListRowCheck",
                                                      "例外設定に空のパターンがあります"
                                                      "（「;」が続いているか、先頭にあります）。");
            break;
        case PatternFault::TooLong:
            refusal.Text = named + QCoreApplication::translate("ListRowCheck",
                                                               "は長すぎます（%1バイトまでです）。")
                                       .arg(ExclusionPattern::kMaxPatternBytes);
            break;
        case PatternFault::RepeatAtStart:
            refusal.Text = named + QCoreApplication::translate(
                                       "ListRowCheck", "は「*」「+」「?」で始まっています。\n"
                                                       "これらは直前の文字の繰り返しを表すため、"
                                                       "パターンの先頭には書けません。");
            break;
        case PatternFault::RepeatAfterRepeat:
            refusal.Text = named + QCoreApplication::translate(
                                       "ListRowCheck", "では「*」「+」「?」が続いています。\n"
                                                       "これらは直前の文字の繰り返しを表すため、"
                                                       "続けては書けません。");
            break;
        case PatternFault::UnclosedSet:
            refusal.Text = named + QCoreApplication::translate(
                                       "ListRowCheck", "の「[」が「]」で閉じられていません。");
            break;
        case PatternFault::None:
            refusal.Text = named + QCoreApplication::translate(
                                       "ListRowCheck", "はどの名前にも当てはまります。\n"
                                                       "「*」「?」は直前の文字の繰り返しを表し、"
                                                       "0回も含むためです。");
            break;
        }
        // Every refusal from the switch ends with this line, whatever the fault.
        refusal.Text += QCoreApplication::translate(
            "ListRowCheck", "\nこのままでは、ファイルが1つも削除されません。");
        // The suggestion replaces the pattern in the split copy, and the parts are joined again
        // with the trailing ";" restored. For "a;P;" with suggestion S for P, CorrectedExclusions
        // is "a;S;".
        if (const std::optional<std::string> regular = RegularFormOfWildcard(stored)) {
            refusal.Suggested = QStringFromCp932(*regular);
            patterns[i] = refusal.Suggested;
            refusal.CorrectedExclusions = patterns.join(QLatin1Char(';')) +
                                          (trailingSeparator ? QStringLiteral(";") : QString());
            refusal.Text += QCoreApplication::translate("ListRowCheck",
                                                        "\nパターンはワイルドカードではありません。"
                                                        "同じ意味のパターンは「%1」です。")
                                .arg(refusal.Suggested);
        } else {
            // With no regular form to offer, an example replaces the suggestion, and Suggested and
            // CorrectedExclusions stay empty.
            refusal.Text += QStringLiteral(
                "\n例：拡張子が.txtのファイルを残すには \\.txt$ と入力してください。");
        }
        return refusal;
    }
    return std::nullopt;
}

std::optional<QString> UnstorableCharacter(const QString& text, bool typed, const QString& what) {
    // Typed text is checked in the form CP932 reads back, the form it will be stored in.
    const QString stored = typed ? WithCp932ReadForms(text) : text;
    int place = 0;
    // `place` counts characters, not code units, so a surrogate pair counts once. In "a😀ñ" the
    // third character is "ñ", which is named as the 3rd.
    for (qsizetype i = 0; i < stored.size(); ++place) {
        // A high surrogate at the very end has no partner and is taken alone.
        const qsizetype length = stored[i].isHighSurrogate() && i + 1 < stored.size() ? 2 : 1;
        const QString character = stored.mid(i, length);
        if (!HasCp932Form(character.toStdString()))
            return what +
                   QCoreApplication::translate(
                       "ListRowCheck", "の%1文字目「%2」は、リストファイルに保存できない文字です。")
                       .arg(place + 1)
                       .arg(text.mid(i, length));
        i += length;
    }
    return std::nullopt;
}

std::optional<Refusal> RowRefusal(const QStringList& fields, int itemNumber) {
    // Translated once, at the first call; indexed by column, so only the first five fields are
    // checked for characters and line breaks.
    static const QString ColumnNames[] = {
        QCoreApplication::translate("ListRowCheck", "アイテム名"),
        QCoreApplication::translate("ListRowCheck", "対象フォルダ"),
        QCoreApplication::translate("ListRowCheck", "時間指定"),
        QCoreApplication::translate("ListRowCheck", "削除時間"),
        QCoreApplication::translate("ListRowCheck", "例外設定"),
    };
    const QString row = RowName(fields, itemNumber);
    // Refusals made here never carry a suggestion; only ExclusionsRefusal can offer one.
    const auto refused = [](const QString& text) {
        return std::optional<Refusal>(Refusal{text, {}, {}});
    };
    // Within each column an unstorable character is reported before a line break.
    for (qsizetype column = 0; column < fields.size() && column < std::ssize(ColumnNames);
         ++column) {
        if (const std::optional<QString> fault = UnstorableCharacter(
                fields[column], IsTypedField(column),
                row + QCoreApplication::translate("ListRowCheck", "の") + ColumnNames[column]))
            return refused(*fault);
        if (fields[column].contains(QLatin1Char('\n')) ||
            fields[column].contains(QLatin1Char('\r')))
            return refused(row +
                           QCoreApplication::translate("ListRowCheck", "に改行が含まれています。"));
    }
    // The record is built as it would be stored, so the comma, line break and length checks see
    // the converted typed columns.
    switch (CheckListItem(ListItemFromRow(fields))) {
    case ListItemFault::None:
        break;
    case ListItemFault::CommaInField:
        return refused(
            row + QStringLiteral(
                      "のアイテム名、対象フォルダ、時間指定、削除時間のいずれかに"
                      "カンマ（,）が含まれています。\nカンマを取り除いてから保存してください。"));
    case ListItemFault::LineBreak:
        return refused(row +
                       QCoreApplication::translate("ListRowCheck", "に改行が含まれています。"));
    case ListItemFault::LineTooLong:
        return refused(row + QCoreApplication::translate("ListRowCheck",
                                                         "が長すぎるため保存できません。\n"
                                                         "1アイテムは511バイトまでです。"));
    }
    // Only whether the name is refused is used; the message is this function's own, naming the
    // row.
    if (ItemNameRefusal(fields.value(0)))
        return refused(row + QCoreApplication::translate(
                                 "ListRowCheck", "のアイテム名にスラッシュ（/）が含まれています。\n"
                                                 "スラッシュを取り除いてから保存してください。"));
    if (const std::optional<QString> refusal = TargetFolderRefusal(fields.value(1)))
        return refused(row + QCoreApplication::translate("ListRowCheck", "：\n") + *refusal);
    // Checked last, so the exclusions are judged only once every other check has passed.
    return ExclusionsRefusal(fields.value(4),
                             row + QCoreApplication::translate("ListRowCheck", "の"));
}

} // namespace swh
