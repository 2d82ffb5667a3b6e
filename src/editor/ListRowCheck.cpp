#include "editor/ListRowCheck.h"

#include "platform/Cp932.h"
#include "platform/QtText.h"

namespace swh {
namespace {

QString RowName(const QStringList& fields, int itemNumber) {
    const QString name = fields.value(0);
    QString text = QStringLiteral("アイテムリストの%1行目").arg(itemNumber);
    if (!name.isEmpty())
        text += QStringLiteral("（") + name + QStringLiteral("）");
    return text;
}

} // namespace

ListItem ListItemFromRow(const QStringList& fields) {
    return ListItem{Cp932FromQString(fields.value(0)), Cp932FromQString(fields.value(1)),
                    Cp932FromQString(fields.value(2)), Cp932FromQString(fields.value(3)),
                    Cp932FromQString(fields.value(4))};
}

std::optional<QString> RowRefusal(const QStringList& fields, int itemNumber) {
    const QString row = RowName(fields, itemNumber);
    for (const QString& field : fields) {
        if (!HasCp932Form(field.toStdString()))
            return row + QStringLiteral("に、リストファイルに保存できない文字が含まれています。");
        if (field.contains(QLatin1Char('\n')) || field.contains(QLatin1Char('\r')))
            return row + QStringLiteral("に改行が含まれています。");
    }
    switch (CheckListItem(ListItemFromRow(fields))) {
    case ListItemFault::None:
        return std::nullopt;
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
    return std::nullopt;
}

} // namespace swh
