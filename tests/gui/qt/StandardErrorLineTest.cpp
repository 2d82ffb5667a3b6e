// SPDX-License-Identifier: MIT
#include "gui/qt/StandardErrorLine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace swh {
namespace {

TEST(StandardErrorLine, AReaderThatHasGoneNeitherEndsNorStopsTheProgram) {
    // `sorrelwickhaven 2>&1 | logger`, and the logger ends: every later line meets a pipe
    // without a reader.
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    ::close(pipeFds[0]);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::dup2(pipeFds[1], STDERR_FILENO);
        IgnoreBrokenPipes();
        WriteStandardErrorLine(QStringLiteral("[確認] 削除を実行しました。"));
        WriteStandardErrorLine(QStringLiteral("[確認] 削除を実行しました。"));
        ::_exit(7);
    }
    ::close(pipeFds[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_FALSE(WIFSIGNALED(status)) << "ended by " << ::strsignal(WTERMSIG(status));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 7);
}

} // namespace
} // namespace swh
