// SPDX-License-Identifier: MIT
#pragma once
// Windows that fit their screen. Each window and dialog keeps the size its form gives it where that
// fits the available geometry of its screen (the screen less the panels); where it does not (a
// large scale factor on a small screen), it is made smaller, a fixed size included, and placed
// inside, so that no button and no status bar lies out of reach.
#include <QObject>

class QWidget;

namespace swh {

// Fits `window` (a top-level widget) into the available geometry of its screen, frame included.
void FitWindowToScreen(QWidget& window);

// Fits every window of the application as it is shown.
class ScreenFitting : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

void InstallScreenFitting();

} // namespace swh
