// SPDX-License-Identifier: MIT
#pragma once
// Spin buttons bound to an edit box, as the schedule dialog's hour and minute boxes have them. A
// press (or the up and down keys in the box) steps the number in the box by one within
// [minimum, maximum], without wrapping round, and writes it into the box as a plain number. The
// box stays a free text box: what it holds meanwhile is whatever was typed or pasted.
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace swh {

class UpDown : public QWidget {
    Q_OBJECT
public:
    UpDown(QLineEdit* associate, int minimum, int maximum, QWidget* parent = nullptr);

    int Position() const { return position_; }
    // Moves by `delta` from the number in the box (kept within the range), or from the last
    // position when the box holds no number.
    void Step(int delta);

    QToolButton* ButtonUp = nullptr;
    QToolButton* ButtonDown = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* associate_;
    int minimum_;
    int maximum_;
    int position_;
};

} // namespace swh
