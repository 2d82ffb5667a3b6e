// SPDX-License-Identifier: MIT
#include "system/FileOps.h"
#include "system/LineReader.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace swh {
namespace {

using test::ReadWholeFile;
using test::WriteWholeFile;

// Settings and lists are read, and logs appended, only as regular files: whatever else stands at
// their names is refused at once instead of blocking the program for ever.
TEST(RegularFileOnly, ReadAndAppendRefuseWhatIsNotARegularFile) {
    // A blocking open would stall the suite; the alarm fails the test instead.
    ::alarm(10);
    test::TempFolder folder;
    const std::string path = folder / "name";
    int peer = -1; // the other end of a FIFO, held open
    struct Case {
        const char* Name;
        std::function<void()> Make;
        bool Readable;
        bool Appendable;
    };
    const Case cases[] = {
        {"regular file", [&] { WriteWholeFile(path, "a\n"); }, true, true},
        {"FIFO alone", [&] { ::mkfifo(path.c_str(), 0600); }, false, false},
        {"FIFO held open at its other end",
         [&] {
             ::mkfifo(path.c_str(), 0600);
             peer = ::open(path.c_str(), O_RDWR | O_NONBLOCK);
         },
         false, false},
        {"folder", [&] { ::mkdir(path.c_str(), 0700); }, false, false},
        {"character device", [&] { ::symlink("/dev/null", path.c_str()); }, false, false},
        // A log is never appended through a link; a list may be one.
        {"link to a regular file",
         [&] {
             WriteWholeFile(folder / "real", "a\n");
             ::symlink("real", path.c_str());
         },
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Make();
        LineReader reader = LineReader::FromFile(path);
        EXPECT_EQ(reader.IsOpen(), c.Readable);
        std::string line;
        EXPECT_EQ(reader.Next(line) && line == "a", c.Readable);
        EXPECT_EQ(AppendToFile(path, "b\n").Ok(), c.Appendable);
        if (c.Appendable) {
            EXPECT_EQ(ReadWholeFile(path), "a\nb\n");
        }
        if (std::string(c.Name) == "link to a regular file") {
            EXPECT_EQ(ReadWholeFile(folder / "real"), "a\n");
        }
        if (peer >= 0)
            ::close(std::exchange(peer, -1));
        std::filesystem::remove_all(path);
    }
    ::alarm(0);
}

} // namespace
} // namespace swh
