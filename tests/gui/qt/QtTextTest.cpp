// SPDX-License-Identifier: MIT
#include "gui/qt/QtText.h"

#include "system/Cp932.h"

#include <gtest/gtest.h>

namespace swh {
namespace {

// What Unicode input gives has no CP932 form that reads back the same: typed text takes the
// character that CP932 reads back, so it is stored instead of refused. Nothing else changes.
TEST(QtText, TypedTextTakesTheCharactersThatShiftJisReadsBack) {
    struct Case {
        char16_t typed;
        char16_t read;
        const char* bytes;
    };
    const Case cases[] = {
        {u'\u301C', u'\uFF5E', "\x81\x60"}, // wave dash
        {u'\u2212', u'\uFF0D', "\x81\x7C"}, // minus
        {u'\u2014', u'\u2015', "\x81\x5C"}, // dash
        {u'\u2016', u'\u2225', "\x81\x61"}, // double bar
        {u'\u00A2', u'\uFFE0', "\x81\x91"}, // cent
        {u'\u00A3', u'\uFFE1', "\x81\x92"}, // pound
        {u'\u00AC', u'\uFFE2', "\x81\xCA"}, // not
    };
    for (const Case& c : cases) {
        const QString typed = QStringLiteral("a") + QChar(c.typed) + QStringLiteral("b");
        const QString read = QStringLiteral("a") + QChar(c.read) + QStringLiteral("b");
        SCOPED_TRACE(typed.toStdString());
        EXPECT_FALSE(HasCp932Form(typed.toStdString()));
        EXPECT_EQ(WithCp932ReadForms(typed), read);
        EXPECT_TRUE(HasCp932Form(WithCp932ReadForms(typed).toStdString()));
        EXPECT_EQ(Cp932FromTypedText(typed), std::string("a") + c.bytes + "b");
        EXPECT_EQ(QStringFromCp932(Cp932FromTypedText(typed)), read);
    }
    const QString untouched = QStringLiteral("～－―∥￠￡￢表ソ abc");
    EXPECT_EQ(WithCp932ReadForms(untouched), untouched);
}

} // namespace
} // namespace swh
