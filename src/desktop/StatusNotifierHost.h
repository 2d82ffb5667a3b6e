// SPDX-License-Identifier: MIT
#pragma once
// Whether a panel that hosts StatusNotifierItems (KDE Plasma, most Wayland panels) runs on the
// session bus: Qt then gives the tray icon to that panel over D-Bus, and its balloons go to the
// desktop's notification service, which may read their text as markup.
namespace swh {

// Asked the way Qt asks when it makes a tray icon: a StatusNotifierWatcher on the session bus that
// has a host registered.
bool StatusNotifierHostPresent();

} // namespace swh
