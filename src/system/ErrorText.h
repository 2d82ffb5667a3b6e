// SPDX-License-Identifier: MIT
#pragma once
// Why an operation failed, in the user's words: the system's own Japanese for the failures a user
// meets when saving or logging (a full disk, no permission, a read-only disk...), the C library's
// message for the rest. CP932, like every text the system shows.
#include <string>

namespace swh {

std::string ErrorReasonText(int error);

// Why a file could not be read, in words about reading where ErrorReasonText's are about
// writing or folders. EINVAL is OpenRegularFile's answer for a name that holds no regular file.
std::string ReadErrorReasonText(int error);

} // namespace swh
