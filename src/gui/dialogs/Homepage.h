// SPDX-License-Identifier: MIT
#pragma once
// The maker's homepage, opened from the help menu and from the version dialog.

namespace swh {

inline constexpr const char* HomepageUrl = "https://orvandelworks.example.org/";

} // namespace swh
