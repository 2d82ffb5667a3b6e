// SPDX-License-Identifier: MIT
#include "gui/dialogs/UpDown.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace swh {

// The position starts at `minimum` and moves only when Step runs.
UpDown::UpDown(QLineEdit* associate, int minimum, int maximum, QWidget* parent)
    : QWidget(parent), associate_(associate), minimum_(minimum), maximum_(maximum),
      position_(minimum) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ButtonUp = new QToolButton(this);
    ButtonUp->setArrowType(Qt::UpArrow);
    ButtonDown = new QToolButton(this);
    ButtonDown->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {ButtonUp, ButtonDown}) {
        // Pressing a spin button leaves the focus in the box, where the number is.
        button->setFocusPolicy(Qt::NoFocus);
        // Holding a button down keeps stepping it.
        button->setAutoRepeat(true);
        button->setFixedWidth(16);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        layout->addWidget(button);
    }
    connect(ButtonUp, &QToolButton::clicked, this, [this] { Step(1); });
    connect(ButtonDown, &QToolButton::clicked, this, [this] { Step(-1); });
    // The filter watches the box itself, so the up and down keys typed there step the number as
    // well.
    associate_->installEventFilter(this);
}

void UpDown::Step(int delta) {
    bool isNumber = false;
    const int typed = associate_->text().toInt(&isNumber, 10);
    // With range 0 to 23, text "30" clamps to 23, and a step up stays at 23. With text "abc" and a
    // last position of 5, a step down gives 4.
    const int from = isNumber ? std::clamp(typed, minimum_, maximum_) : position_;
    position_ = std::clamp(from + delta, minimum_, maximum_);
    associate_->setText(QString::number(position_));
}

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
    if (watched == associate_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? 1 : -1);
            // Consuming the key keeps the box from acting on it as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace swh
