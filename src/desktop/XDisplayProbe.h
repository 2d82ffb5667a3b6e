// SPDX-License-Identifier: MIT
#pragma once
// Whether the X display named by DISPLAY can be opened now. Qt's xcb plugin aborts the process
// when it cannot connect, so the program asks first, the same way the plugin connects.

namespace swh {

// Connects to the display (authentication included) and disconnects at once. False when it
// cannot be opened, or when the X client library is not installed, which the plugin needs too.
bool CanOpenXDisplay();

} // namespace swh
