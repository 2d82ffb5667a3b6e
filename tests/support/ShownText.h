// SPDX-License-Identifier: MIT
#pragma once
// What the user sees of a text, decided as Qt decides it: the text itself where Qt takes it as
// plain, else the text of the markup laid out as on screen (which loads the images it names).
#include <QLabel>
#include <QTextDocument>
#include <QWidget>
#include <QWindow>

namespace swh::test {

// A text given to Qt with `format`; a tool tip is AutoText.
inline QString ShownText(const QString& text, Qt::TextFormat format = Qt::AutoText) {
    if (format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(text)))
        return text;
    QTextDocument document;
    document.setHtml(text);
    document.size(); // laid out, as a label or a tip is before it is drawn
    return document.toPlainText();
}

// A label, once a layout has asked it for its size as it does on screen.
inline QString ShownText(const QLabel& label) {
    label.sizeHint();
    return ShownText(label.text(), label.textFormat());
}

// A window's title as the window system is given it.
inline QString ShownTitle(QWidget& window) {
    window.winId(); // a native window, which holds the title as shown
    return window.windowHandle()->title();
}

} // namespace swh::test
