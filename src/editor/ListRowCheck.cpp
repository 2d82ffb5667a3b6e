/*
 * Checks one item-list row before it is saved and returns the first refusal as a message naming
 * the row, or nothing when the row can be stored. RowRefusal checks each field's encoding and line
 * breaks, then runs CheckListItem on the converted item, then checks the item name, the target
 * folder and the exclusions, in that order, so only the earliest fault is reported.
 */
#include "editor/ListRowCheck.h"

#include "engine/ExclusionPattern.h"
#include "platform/Cp932.h"
#include "platform/FolderStatus.h"
#include "platform/HostPath.h"
#include "platform/qt/QtText.h"

namespace swh {
namespace {

QString RowName(const QStringList& fields, int itemNumber) {
    const QString name = fields.value(0);
    // The row is named by the caller's itemNumber, and the item's name is added in brackets only
    // when it is not empty.
    QString text = QStringLiteral("アイテムリストの%1行目").arg(itemNumber);
    if (!name.isEmpty())
        text += QStringLiteral("（") + name + QStringLiteral("）");
    return text;
}

// Column 0 (the name) and column 4 (the exclusions) hold typed text.
bool IsTypedField(qsizetype column) {
    return column == 0 || column == 4;
}

} // namespace

std::optional<QString> TargetFolderRefusal(const QString& folder) {
    // A folder that does not start with a slash is not judged here; only absolute paths are
    // checked for protection.
    if (!folder.startsWith(QLatin1Char('/')))
        return std::nullopt;
    switch (ProtectionOfFolderPath(HostPathFromCp932(Cp932FromQString(folder)))) {
    case FolderProtection::None:
        return std::nullopt;
    case FolderProtection::RootOrHome:
        return QStringLiteral("ルートフォルダとホームフォルダは対象フォルダに指定できません。");
    case FolderProtection::PseudoFileSystem:
        return QStringLiteral("システムの仮想ファイルシステム（/proc、/sys、/dev など）の"
                              "フォルダは対象フォルダに指定できません。");
    }
    // Reached only for a protection value outside the listed cases.
    return std::nullopt;
}

std::optional<QString> ItemNameRefusal(const QString& name) {
    if (name.contains(QLatin1Char('/')))
        return QStringLiteral("アイテム名称にスラッシュ（/）は使用できません。");
    return std::nullopt;
}

ListItem ListItemFromRow(const QStringList& fields) {
    return ListItem{Cp932FromTypedText(fields.value(0)), Cp932FromQString(fields.value(1)),
                    Cp932FromQString(fields.value(2)), Cp932FromQString(fields.value(3)),
                    Cp932FromTypedText(fields.value(4))};
}

std::optional<QString> ExclusionsRefusal(const QString& exclusions, const QString& subject) {
    const std::string stored = Cp932FromTypedText(exclusions);
    const std::optional<std::string_view> invalid = FirstInvalidPattern(stored);
    if (!invalid)
        return std::nullopt;
    // An empty match marks an empty pattern, which gets its own message; otherwise the faulty
    // pattern is quoted back as text.
    const QString fault = invalid->empty()
                              ? subject + QStringLiteral("例外設定に空のパターンがあります。")
                              : subject + QStringLiteral("例外設定のパターン\"") +
                                    QStringFromCp932(*invalid) +
                                    QStringLiteral("\"は正しくありません。");
    return fault +
           QStringLiteral("\nこのままでは、ファイルが1つも削除されません。\n"
                          "例：拡張子が.txtのファイルを残すには \\.txt$ と入力してください。");
}

std::optional<QString> RowRefusal(const QStringList& fields, int itemNumber) {
    const QString row = RowName(fields, itemNumber);
    for (qsizetype column = 0; column < fields.size(); ++column) {
        // The name and exclusion columns are checked in the form WithCp932ReadForms gives them,
        // and the other columns are checked as they stand.
        const QString field =
            IsTypedField(column) ? WithCp932ReadForms(fields[column]) : fields[column];
        // The field is passed as UTF-8 bytes from toStdString.
        if (!HasCp932Form(field.toStdString()))
            return row + QStringLiteral("に、リストファイルに保存できない文字が含まれています。");
        if (field.contains(QLatin1Char('\n')) || field.contains(QLatin1Char('\r')))
            return row + QStringLiteral("に改行が含まれています。");
    }
    // The item is built with the same conversions as ListItemFromRow, so commas and line length
    // are judged on the converted fields.
    switch (CheckListItem(ListItemFromRow(fields))) {
    case ListItemFault::None:
        break;
    case ListItemFault::CommaInField:
        return row + QStringLiteral(
                         "のアイテム名、対象フォルダ、時間指定、削除時間のいずれかに"
                         "カンマ（,）が含まれています。\nカンマを取り除いてから保存してください。");
    case ListItemFault::LineBreak:
        return row + QStringLiteral("に改行が含まれています。");
    case ListItemFault::LineTooLong:
        return row + QStringLiteral("が長すぎるため保存できません。\n"
                                    "1アイテムは511バイトまでです。");
    }
    // The message from ItemNameRefusal is not used; a message that names the row is returned in
    // its place.
    if (ItemNameRefusal(fields.value(0)))
        return row + QStringLiteral("のアイテム名にスラッシュ（/）が含まれています。\n"
                                    "スラッシュを取り除いてから保存してください。");
    if (const std::optional<QString> refusal = TargetFolderRefusal(fields.value(1)))
        return row + QStringLiteral("：\n") + *refusal;
    // This is the last check, and its result, a refusal or nothing, is the row's result.
    return ExclusionsRefusal(fields.value(4), row + QStringLiteral("の"));
}

} // namespace swh
