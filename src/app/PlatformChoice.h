// SPDX-License-Identifier: MIT
#pragma once
// The Qt platform the program runs on. Qt ends the process when no platform in its list can
// start, so the choice is made before the application object exists and looked at once it does:
// the program is either on its display or, saying so in one line, a headless cleaner on the
// offscreen platform, whatever the X server does in between.
#include "desktop/XDisplayProbe.h"

#include <optional>

namespace swh {

class PlatformChoice {
public:
    // Before the application object. An explicit QT_QPA_PLATFORM and a Wayland session are left
    // to Qt. Without DISPLAY, the offscreen platform; with a display that cannot be opened, the
    // same, and the line. With one that opens, the X platform with the offscreen one behind it,
    // the display held open until Qt has connected, and Qt's own lines about a failed connection
    // kept back.
    PlatformChoice();
    ~PlatformChoice();
    PlatformChoice(const PlatformChoice&) = delete;
    PlatformChoice& operator=(const PlatformChoice&) = delete;

    // After the application object is made: lets the display go, writes the line when Qt could
    // not connect after all, and unsets QT_QPA_PLATFORM again, which was meant for Qt alone and
    // not for the programs opened from here.
    void Settle();

private:
    std::optional<XDisplayProbe> display_;
    bool platformSet_ = false;
};

} // namespace swh
