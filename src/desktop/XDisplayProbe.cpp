// SPDX-License-Identifier: MIT
#include "desktop/XDisplayProbe.h"

#include <dlfcn.h>

namespace swh {

bool CanOpenXDisplay() {
    // libxcb is loaded, not linked: the program needs no X library of its own, and a machine
    // without it has no usable xcb plugin either. Its functions are declared here by hand.
    void* library = ::dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
        return false;
    using Connect = void* (*)(const char* displayName, int* screen);
    using HasError = int (*)(void* connection);
    using Disconnect = void (*)(void* connection);
    const auto connect = reinterpret_cast<Connect>(::dlsym(library, "xcb_connect"));
    const auto hasError = reinterpret_cast<HasError>(::dlsym(library, "xcb_connection_has_error"));
    const auto disconnect = reinterpret_cast<Disconnect>(::dlsym(library, "xcb_disconnect"));
    bool opened = false;
    if (connect != nullptr && hasError != nullptr && disconnect != nullptr) {
        // Even a failed connection is an object that must be freed.
        void* connection = connect(nullptr, nullptr);
        opened = connection != nullptr && hasError(connection) == 0;
        if (connection != nullptr)
            disconnect(connection);
    }
    ::dlclose(library);
    return opened;
}

} // namespace swh
