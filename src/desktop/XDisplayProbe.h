// SPDX-License-Identifier: MIT
#pragma once
// The X display named by DISPLAY, opened the way Qt's xcb plugin opens it, and held open for as
// long as this object lives. Held while Qt connects, it keeps a server that resets when its last
// client leaves (Xvfb, an xinit session whose first client is this program) from resetting just
// then, which would turn Qt's connection away.

namespace swh {

class XDisplayProbe {
public:
    // Connects (authentication included). A connection that fails is tried once more: one made
    // while the server resets is dropped with the server's other clients, and the next is taken
    // once the reset is over. Not open when the display cannot be opened, or when the X client
    // library is not installed, which the plugin needs too.
    XDisplayProbe();
    ~XDisplayProbe();
    XDisplayProbe(const XDisplayProbe&) = delete;
    XDisplayProbe& operator=(const XDisplayProbe&) = delete;

    bool IsOpen() const { return connection_ != nullptr; }

private:
    using Disconnect = void (*)(void* connection);

    void* library_ = nullptr;
    void* connection_ = nullptr;
    Disconnect disconnect_ = nullptr;
};

} // namespace swh
