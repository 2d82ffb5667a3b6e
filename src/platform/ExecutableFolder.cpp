/*
 * Finds the running executable through the /proc/self/exe link, or through a folder set by tests.
 * ExecutableFolder and ExecutableFileName each split the link's target at its last '/', and
 * ExecutablePath joins the two halves. A test folder therefore replaces only the folder part,
 * while the file name still comes from /proc.
 */
#include "platform/ExecutableFolder.h"

#include <climits>
#include <unistd.h>

namespace swh {
namespace {

std::optional<std::string>& TestFolder() {
    static std::optional<std::string> folder;
    return folder;
}

std::string ProcessExecutablePath() {
    char buffer[PATH_MAX];
    // One byte is left unused in the buffer. A result of zero or less gives an empty path, which
    // has no '/' and falls to the "./" case below.
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return {};
    return std::string(buffer, static_cast<std::size_t>(n));
}

} // namespace

std::string ExecutableFolder() {
    if (TestFolder()) {
        std::string folder = *TestFolder();
        // A test folder given without its '/' gets one, so "/tmp/t" becomes "/tmp/t/".
        if (folder.empty() || folder.back() != '/')
            folder.push_back('/');
        return folder;
    }
    const std::string path = ProcessExecutablePath();
    const auto slash = path.rfind('/');
    // Without /proc the folder is unknown; the current directory is the only place left.
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

std::string ExecutablePath() {
    return ExecutableFolder() + ExecutableFileName();
}

std::string ExecutableFileName() {
    const std::string path = ProcessExecutablePath();
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void SetExecutableFolderForTesting(std::optional<std::string> folder) {
    TestFolder() = std::move(folder);
}

} // namespace swh
