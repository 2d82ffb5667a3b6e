// SPDX-License-Identifier: MIT
#include "gui/editor/ListRowCheck.h"

#include "system/Cp932.h"

#include <gtest/gtest.h>

namespace swh {
namespace {

TEST(ListRowCheck, RowsThatWouldNotReadBackAreRefusedByNumberAndName) {
    // At 2 bytes per character in Shift-JIS, 300 characters make 600 bytes, well past the 511-byte
    // limit, so the length refusal comes first even though the name is empty.
    const QString longName(300, QChar(0x3042)); // 600 bytes in Shift-JIS
    struct Case {
        const char* what;
        QStringList fields;
        // std::nullopt means the row must be accepted; otherwise it holds the exact message text
        // expected.
        std::optional<QString> refusal;
    };
    const std::vector<Case> cases = {
        {"plain", {"a", "/x", "間隔指定", "1分", "\\.log$"}, std::nullopt},
        {"commas in the exclusions are the rest of the line",
         {"a", "/x", "間隔指定", "1分", "p,q"},
         std::nullopt},
        {"empty row", {"", "", "", "", ""}, std::nullopt},
        {"comma in the delete time",
         {"a", "/x", "間隔指定", "1,分", ""},
         "アイテムリストの3行目（a）のアイテム名、対象フォルダ、時間指定、削除時間のいずれかに"
         "カンマ（,）が含まれています。\nカンマを取り除いてから保存してください。"},
        {"comma in a row without a name",
         {"", "/x,y", "", "", ""},
         "アイテムリストの3行目のアイテム名、対象フォルダ、時間指定、削除時間のいずれかに"
         "カンマ（,）が含まれています。\nカンマを取り除いてから保存してください。"},
        {"over 511 bytes",
         {"", "/x", "間隔指定", "1分", longName},
         "アイテムリストの3行目が長すぎるため保存できません。\n1アイテムは511バイトまでです。"},
        {"no Shift-JIS form",
         {"a", "/x", "", "", "ñ"},
         "アイテムリストの3行目（a）の例外設定の1文字目「ñ」は、リストファイルに保存できない文字で"
         "す。"},
        {"line break",
         {"a", "/x\ny", "", "", ""},
         "アイテムリストの3行目（a）に改行が含まれています。"},
        {"a slash in the name, which the log file names cannot hold",
         {"web/cache", "/x", "間隔指定", "1分", ""},
         "アイテムリストの3行目（web/cache）のアイテム名にスラッシュ（/）が含まれています。\n"
         "スラッシュを取り除いてから保存してください。"},
        {"the root folder",
         {"a", "/", "間隔指定", "1分", ""},
         "アイテムリストの3行目（a）：\n"
         "ルートフォルダとホームフォルダは対象フォルダに指定できません。"},
        {"inside a pseudo file system",
         {"a", "/proc/self", "間隔指定", "1分", ""},
         "アイテムリストの3行目（a）：\nシステムの仮想ファイルシステム（/proc、/sys、/dev など）"
         "のフォルダは対象フォルダに指定できません。"},
        {"a folder that does not exist (yet) is kept",
         {"a", "/no/such/folder", "間隔指定", "1分", ""},
         std::nullopt},
        {"an unclosed set, which would keep every file",
         {"a", "/x", "間隔指定", "1分", "\\.log$;[ab"},
         "アイテムリストの3行目（a）の例外設定のパターン「[ab」の「[」が「]"
         "」で閉じられていません。\n"
         "このままでは、ファイルが1つも削除されません。\n"
         "例：拡張子が.txtのファイルを残すには \\.txt$ と入力してください。"},
        {"an empty pattern",
         {"", "/x", "間隔指定", "1分", "a;;b"},
         "アイテムリストの3行目の例外設定に空のパターンがあります（「;"
         "」が続いているか、先頭にあります）。\n"
         "このままでは、ファイルが1つも削除されません。\n"
         "例：拡張子が.txtのファイルを残すには \\.txt$ と入力してください。"},
        {"a wave dash typed in the name and the exclusions (U+301C, read back as U+FF5E)",
         {"毎日〜掃除", "/x", "間隔指定", "1分", "〜$;−;—;‖;¢;£;¬"},
         std::nullopt},
        {"but not in the folder, which must name the folder on disk",
         {"a", "/x〜", "間隔指定", "1分", ""},
         "アイテムリストの3行目（a）の対象フォルダの3文字目「〜」は、リストファイルに保存できない文"
         "字です。"},
        {"the yen sign a Japanese keyboard types is the backslash",
         {"¥¥", "/x", "間隔指定", "1分", "¥.txt$"},
         std::nullopt},
    };
    for (const Case& c : cases) {
        // The row number 3 is what each message shows as 3行目; the name appears in brackets only
        // when the name field is non-empty, as the two nameless cases show.
        const std::optional<Refusal> refusal = RowRefusal(c.fields, 3);
        EXPECT_EQ(refusal ? std::optional<QString>(refusal->Text) : std::nullopt, c.refusal)
            << c.what;
    }
}

// Converting a row to a ListItem changes some typed characters into the ones that Shift-JIS reads
// back, but only in the name and the exclusions.
TEST(ListRowCheck, TypedTextIsStoredInTheCharactersShiftJisReadsBack) {
    const ListItem item = ListItemFromRow({"毎日〜掃除¥", "/x¥", "間隔指定", "1分", "−¢;¥.txt$"});
    // The kanji go through Cp932FromUtf8, the typed wave dash is expected as the fixed bytes
    // shown, and the trailing yen sign becomes a backslash.
    EXPECT_EQ(item.Name, Cp932FromUtf8("毎日") + "\x81\x60" + Cp932FromUtf8("掃除") + "\\");
    EXPECT_EQ(item.Exclusions, "\x81\x7C\x81\x91;\\.txt$");
    // The folder path is not remapped: its yen sign is converted as it is, because the path must
    // name the folder on disk.
    EXPECT_EQ(item.FolderPath, Cp932FromUtf8("/x¥")) << "a path is stored as the disk names it";
}

TEST(ListRowCheck, AWildcardIsRefusedWithTheRegularPatternItMeantAndOthersWithWhatIsWrong) {
    struct Case {
        QString Exclusions;
        // Suggested is the regular pattern offered in place of a wildcard. Corrected is the whole
        // exclusion line with that pattern swapped in, and Says is a fragment the message must
        // contain.
        QString Suggested; // empty: none
        QString Corrected;
        QString Says; // a part of the message
    };
    const Case cases[] = {
        {"*.txt", "\\.txt$", "\\.txt$", "「*」「+」「?」で始まっています"},
        {"a;*.log;", "\\.log$", "a;\\.log$;", "パターン「*.log」"},
        {"~*", "^~", "^~", "はどの名前にも当てはまります"}, // "~" any number of times, none too
        {"^~", "", "", ""},
        {"*.*", "\\.", "\\.", "同じ意味のパターンは「\\.」です"},
        {"*~*", "~", "~", ""},
        {"*.t?t", "\\.t.t$", "\\.t.t$", ""},
        {"*", "", "", "例：拡張子が.txtのファイルを残すには"},
        {"*[ab", "", "", "「*」「+」「?」で始まっています"},
        {"a**", "^a", "^a", "「*」「+」「?」が続いています"},
        {"a+*", "", "", "「*」「+」「?」が続いています"},
        {QString(129, QLatin1Char('a')), "", "", "長すぎます（128バイトまでです）"},
        // Written as paths: patterns see names only, so these would keep nothing. A yen sign
        // typed on a Japanese keyboard is stored as the backslash.
        {"keep;sub/inner.dat", "", "", "パターン「sub/inner.dat」はフォルダの区切り"},
        {"sub¥inner.dat", "", "", "はフォルダの区切り"},
        {"sub\\inner\\.dat", "", "", "はフォルダの区切り"},
        {"写真¥旅行", "", "", "はフォルダの区切り"},
        {"\\.txt$;\\d;a\\\\b;\\x41;\\s\\t", "", "", ""}, // escapes are no separators
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Exclusions.toStdString());
        const std::optional<Refusal> refusal = ExclusionsRefusal(c.Exclusions);
        // Expecting no suggestion and no message fragment means the exclusions must be accepted
        // outright.
        if (c.Suggested.isEmpty() && c.Says.isEmpty()) {
            EXPECT_EQ(refusal, std::nullopt);
            continue;
        }
        ASSERT_NE(refusal, std::nullopt);
        EXPECT_EQ(refusal->Suggested, c.Suggested);
        EXPECT_EQ(refusal->CorrectedExclusions, c.Corrected);
        EXPECT_TRUE(refusal->Text.contains(c.Says)) << refusal->Text.toStdString();
        if (!c.Suggested.isEmpty()) {
            // A suggested correction must pass the same check itself, so the offered fix is never
            // refused in turn.
            EXPECT_EQ(ExclusionsRefusal(refusal->CorrectedExclusions), std::nullopt);
        }
    }
}

TEST(ListRowCheck, ALineOfExactly511BytesIsAccepted) {
    // "a,,,," is five bytes; the exclusions fill the line to 511, in patterns short enough to be
    // valid.
    const QString patterns = QStringLiteral("x;").repeated(253);
    EXPECT_EQ(RowRefusal({"a", "", "", "", patterns}, 1), std::nullopt);
    // One more "x" makes 512 bytes and is refused; the last pattern is still a valid "x", so only
    // the length can cause it.
    EXPECT_NE(RowRefusal({"a", "", "", "", patterns + "x"}, 1), std::nullopt);
}

} // namespace
} // namespace swh
