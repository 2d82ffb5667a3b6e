// SPDX-License-Identifier: MIT
#include "gui/qt/FormFont.h"

#include <QStringList>

namespace swh {

QFont FormFont() {
    QFont font;
    // Qt tries these families in order and uses the first one installed; the generic sans-serif is
    // the last fallback.
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                      QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"),
                      QStringLiteral("Noto Sans CJK JP"), QStringLiteral("sans-serif")});
    // Pixels rather than points, so the size does not follow the screen's DPI setting.
    font.setPixelSize(12);
    return font;
}

} // namespace swh
