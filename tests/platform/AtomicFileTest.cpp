/*
 * Tests of WriteFileAtomically and RemoveLeftoverTemporaryFiles against a real temporary folder,
 * checking after each save or failure both the target's contents and which entries the folder
 * holds. Success must replace the contents in place while keeping mode, owner, group and any
 * symbolic link. Every failure must leave the old file untouched and no temporary file behind.
 */
#include "platform/AtomicFile.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace swh {
namespace {

namespace fs = std::filesystem;

// Counts only the folder's direct entries, so a temporary file left next to the target raises the
// count above one.
std::size_t EntriesIn(const std::string& folder) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder))
        ++n;
    return n;
}

TEST(AtomicFile, CreatesAndReplacesKeepingPermissions) {
    test::TempFolder folder;
    const std::string path = folder / "setting.ini";
    ASSERT_TRUE(WriteFileAtomically(path, "one\r\n"));
    EXPECT_EQ(test::ReadWholeFile(path), "one\r\n");

    // The mode is changed between the two saves so the second shows the replacement copies the old
    // file's permissions instead of taking a default.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(WriteFileAtomically(path, "two\r\n"));
    EXPECT_EQ(test::ReadWholeFile(path), "two\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(EntriesIn(folder.Path()), 1u) << "no temporary file may stay behind";
}

TEST(AtomicFile, ReplacesTheFileALinkPointsToAndKeepsTheLink) {
    test::TempFolder folder;
    fs::create_directory(folder / "real");
    test::WriteWholeFile(folder / "real/list.lst", "old");
    fs::create_symlink("real/list.lst", folder / "link.lst");

    ASSERT_TRUE(WriteFileAtomically(folder / "link.lst", "new"));
    EXPECT_TRUE(fs::is_symlink(folder / "link.lst"));
    EXPECT_EQ(test::ReadWholeFile(folder / "real/list.lst"), "new");
}

TEST(AtomicFile, FailureLeavesTheOldFileWhole) {
    // Root ignores the folder's write bit, so the save would succeed and the test would prove
    // nothing.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    test::TempFolder folder;
    const std::string sub = folder / "locked";
    fs::create_directory(sub);
    test::WriteWholeFile(sub + "/setting.ini", "old");
    // With the folder read-only, no temporary file can be created beside the target, so the save
    // fails before the old file is touched.
    ASSERT_EQ(::chmod(sub.c_str(), 0555), 0);
    EXPECT_FALSE(WriteFileAtomically(sub + "/setting.ini", "new"));
    EXPECT_EQ(test::ReadWholeFile(sub + "/setting.ini"), "old");
}

TEST(AtomicFile, AReadOnlyFileStaysAsItIs) {
    // Read-only for everyone, root included: the user made it so that it would not change.
    test::TempFolder folder;
    const std::string path = folder / "setting.ini";
    test::WriteWholeFile(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    EXPECT_FALSE(WriteFileAtomically(path, "new"));
    EXPECT_EQ(test::ReadWholeFile(path), "old");
    EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

TEST(AtomicFile, TheReplacementKeepsTheFilesGroup) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file a group of its choice here";
    test::TempFolder folder;
    const std::string path = folder / "list.lst";
    test::WriteWholeFile(path, "old");
    // The owner and group are set by root on the old file; the save must carry both over to the
    // replacement.
    ASSERT_EQ(::chown(path.c_str(), 4242, 4343), 0);
    ASSERT_TRUE(WriteFileAtomically(path, "new"));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 4242u);
    EXPECT_EQ(st.st_gid, 4343u);
}

TEST(AtomicFile, LeftoverTemporaryFilesOfASaveAreRemoved) {
    test::TempFolder folder;
    const std::string path = folder / "setting.ini";
    // Judging by the expected set, only a regular file named after this target with a dot before
    // it and a six-character suffix counts as a leftover; another file's name, other suffix
    // lengths and a folder are all kept.
    for (const char* name : {"setting.ini", ".setting.ini.a1B2c3", ".setting.ini.a1B2",
                             ".list.lst.a1B2c3", ".setting.ini.a1B2c3d"})
        test::WriteWholeFile(folder / name, "x");
    fs::create_directory(folder / ".setting.ini.Folder");
    RemoveLeftoverTemporaryFiles(path);
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder.Path()))
        left.insert(entry.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"setting.ini", ".setting.ini.a1B2", ".list.lst.a1B2c3",
                                           ".setting.ini.a1B2c3d", ".setting.ini.Folder"}));
}

TEST(AtomicFile, RefusesToReplaceAFolder) {
    test::TempFolder folder;
    fs::create_directory(folder / "setting.ini");
    EXPECT_FALSE(WriteFileAtomically(folder / "setting.ini", "x"));
    EXPECT_TRUE(fs::is_directory(folder / "setting.ini"));
    EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

TEST(AtomicFile, AWriteThatRunsOutOfSpaceLeavesTheOldFileWhole) {
    // A file size limit makes write() fail part way with EFBIG, as a full disk fails it with
    // ENOSPC, and works for root too.
    test::TempFolder folder;
    const std::string path = folder / "list.lst";
    test::WriteWholeFile(path, "old");
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Past the size limit the kernel sends SIGXFSZ, which would end the test process; ignoring it
    // makes write() fail with EFBIG instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = WriteFileAtomically(path, std::string(5000, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(test::ReadWholeFile(path), "old");
    EXPECT_EQ(EntriesIn(folder.Path()), 1u) << "the temporary file must be removed";
}

} // namespace
} // namespace swh
