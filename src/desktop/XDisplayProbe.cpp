// SPDX-License-Identifier: MIT
#include "desktop/XDisplayProbe.h"

#include <dlfcn.h>

namespace swh {

XDisplayProbe::XDisplayProbe() {
    // libxcb is loaded, not linked: the program needs no X library of its own, and a machine
    // without it has no usable xcb plugin either. Its functions are declared here by hand.
    library_ = ::dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
    if (library_ == nullptr)
        return;
    using Connect = void* (*)(const char* displayName, int* screen);
    using HasError = int (*)(void* connection);
    const auto connect = reinterpret_cast<Connect>(::dlsym(library_, "xcb_connect"));
    const auto hasError = reinterpret_cast<HasError>(::dlsym(library_, "xcb_connection_has_error"));
    disconnect_ = reinterpret_cast<Disconnect>(::dlsym(library_, "xcb_disconnect"));
    if (connect == nullptr || hasError == nullptr || disconnect_ == nullptr)
        return;
    for (int attempt = 0; attempt < 2 && connection_ == nullptr; ++attempt) {
        // Even a failed connection is an object that must be freed.
        void* connection = connect(nullptr, nullptr);
        if (connection != nullptr && hasError(connection) == 0)
            connection_ = connection;
        else if (connection != nullptr)
            disconnect_(connection);
    }
}

XDisplayProbe::~XDisplayProbe() {
    if (connection_ != nullptr)
        disconnect_(connection_);
    if (library_ != nullptr)
        ::dlclose(library_);
}

} // namespace swh
