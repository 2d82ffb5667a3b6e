// SPDX-License-Identifier: MIT
#include "desktop/DataFolder.h"
#include "system/HomeFolder.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace swh {
namespace {

// Each row gives ChooseDataFolder the executable's folder "/opt/swh/", whether the copy is
// installed, XDG_DATA_HOME and the home folder. A built copy gets its own folder back whatever the
// environment holds. An installed copy takes an absolute XDG_DATA_HOME, without doubling a
// trailing slash, and otherwise falls back to home plus ".local/share". A home of "/" yields
// "/.local/share/..." with no doubled slash.
TEST(DataFolder, BesideABuiltCopyAndPerUserForAnInstalledOne) {
    struct Case {
        const char* Name;
        bool Installed;
        // A raw pointer, so that nullptr can stand for an unset variable, apart from the empty
        // string.
        const char* XdgDataHome;
        std::string Home;
        // std::nullopt is the expected answer when no folder can be chosen, as in the last row
        // with neither a usable variable nor a home.
        std::optional<std::string> Expected;
    };
    const Case cases[] = {
        {"built copy", false, "/x", "/home/u", "/opt/swh/"},
        {"built copy without any home", false, nullptr, "", "/opt/swh/"},
        {"installed, XDG_DATA_HOME", true, "/x", "/home/u", "/x/sorrelwickhaven/"},
        {"installed, XDG_DATA_HOME with a slash", true, "/x/", "/home/u", "/x/sorrelwickhaven/"},
        {"installed, relative XDG_DATA_HOME is ignored", true, "x", "/home/u",
         "/home/u/.local/share/sorrelwickhaven/"},
        {"installed, empty XDG_DATA_HOME", true, "", "/home/u",
         "/home/u/.local/share/sorrelwickhaven/"},
        {"installed, no XDG_DATA_HOME", true, nullptr, "/home/u",
         "/home/u/.local/share/sorrelwickhaven/"},
        {"installed, home is /", true, nullptr, "/", "/.local/share/sorrelwickhaven/"},
        {"installed, nowhere", true, nullptr, "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ChooseDataFolder("/opt/swh/", c.Installed, c.XdgDataHome, c.Home), c.Expected);
    }
}

// The share folder is the sibling of the bin folder. For "/" there is no parent to step up to, so
// the result is "/share/...".
TEST(DataFolder, InstalledIsTheMarkerFileInTheShareFolderBesideBin) {
    EXPECT_EQ(InstalledShareFolder("/usr/bin/"), "/usr/share/sorrelwickhaven/");
    EXPECT_EQ(InstalledShareFolder("/home/u/.local/bin/"), "/home/u/.local/share/sorrelwickhaven/");
    EXPECT_EQ(InstalledShareFolder("/"), "/share/sorrelwickhaven/");
    test::TempFolder folder;
    const std::string executableFolder = folder.Path() + "/bin/";
    const std::string share = folder.Path() + "/share/sorrelwickhaven/";
    std::filesystem::create_directories(executableFolder);
    std::filesystem::create_directories(share);
    // The marker is tried in three wrong forms before the right one: absent, a folder of the
    // marker's name, and a file beside the executable. Only a regular file in the share folder
    // makes IsInstalledCopy true.
    EXPECT_FALSE(IsInstalledCopy(executableFolder));
    ::mkdir((share + InstalledMarkerName).c_str(), 0700);
    EXPECT_FALSE(IsInstalledCopy(executableFolder)) << "a folder of that name is no marker";
    ::rmdir((share + InstalledMarkerName).c_str());
    test::WriteWholeFile(executableFolder + InstalledMarkerName, "installed\n");
    EXPECT_FALSE(IsInstalledCopy(executableFolder)) << "beside the executable it counts no more";
    test::WriteWholeFile(share + InstalledMarkerName, "installed\n");
    EXPECT_TRUE(IsInstalledCopy(executableFolder));
}

// An absolute value is returned as given. A null, empty or relative value falls back to the
// password database entry for the real uid, which the test fetches itself to compare with.
TEST(HomeFolder, AbsoluteHomeElseThePasswordDatabase) {
    const passwd* entry = ::getpwuid(::getuid());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(HomeFolder("/home/u"), "/home/u");
    // The cast makes all three elements const char*, so the initializer list can deduce a single
    // element type.
    for (const char* unusable : {static_cast<const char*>(nullptr), "", "home/u"}) {
        SCOPED_TRACE(unusable == nullptr ? "unset" : unusable);
        EXPECT_EQ(HomeFolder(unusable), entry->pw_dir);
    }
}

// The mode is masked to the permission and special bits. A failed stat gives 0, so a missing path
// can never pass a 0700 or 0755 check.
mode_t ModeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Sets the usual umask, under which a level made without care would be readable by everyone.
class DataFolderMaking : public ::testing::Test {
protected:
    // umask is process-wide, so the old mask is saved here and put back in TearDown. Otherwise the
    // tests that follow would run under 022.
    void SetUp() override { oldMask = ::umask(022); }
    void TearDown() override { ::umask(oldMask); }
    mode_t oldMask = 0;
    test::TempFolder home;
};

// The home folder is set to 0755 first, so the test can show that an existing level keeps its mode
// while each new level is made 0700.
TEST_F(DataFolderMaking, EveryLevelItMakesIsTheUsersAlone) {
    ::chmod(home.Path().c_str(), 0755);
    // std::nullopt means success; on failure the call returns a message, as the next test shows.
    // The second call at the end shows that a folder already in place is also a success.
    EXPECT_EQ(MakeDataFolder(home / ".local/share/sorrelwickhaven/"), std::nullopt);
    for (const char* level : {".local", ".local/share", ".local/share/sorrelwickhaven"}) {
        SCOPED_TRACE(level);
        EXPECT_EQ(ModeOf(home / level), 0700u);
    }
    EXPECT_EQ(ModeOf(home.Path()), 0755u) << "a level that was there keeps its mode";
    EXPECT_EQ(MakeDataFolder(home / ".local/share/sorrelwickhaven/"), std::nullopt);
}

// A file at an intermediate level fails as well. A file at the last level fails with the message
// checked below, and its content is left untouched.
TEST_F(DataFolderMaking, AFileInThePlaceIsAnErrorAndStays) {
    ::mkdir((home / ".local").c_str(), 0700);
    test::WriteWholeFile(home / ".local/share", "not a folder");
    EXPECT_NE(MakeDataFolder(home / ".local/share/sorrelwickhaven/"), std::nullopt);
    ::mkdir((home / "data").c_str(), 0700);
    test::WriteWholeFile(home / "data/sorrelwickhaven", "not a folder");
    EXPECT_EQ(MakeDataFolder(home / "data/sorrelwickhaven/"),
              "something that is not a folder is in its place");
    EXPECT_EQ(test::ReadWholeFile(home / "data/sorrelwickhaven"), "not a folder");
}

} // namespace
} // namespace swh
