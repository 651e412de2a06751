#include "FileLock.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using LockResult = vmk::FileLock::Result;

class FileLockTest : public ::testing::Test
{
protected:
    QString path() const { return m_dir.filePath(QStringLiteral("project.lock")); }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(FileLockTest, OneHolderAtATimeAndTheNoteTellsWho)
{
    vmk::FileLock first(path());
    ASSERT_EQ(first.tryLock(), LockResult::Locked);
    ASSERT_TRUE(first.writeNote("1234\nhost\nprogram"));
    ASSERT_TRUE(first.writeNote("42"));
    EXPECT_EQ(vmk::FileLock::readNote(path()), QByteArray("42")); // replaced, not appended

    // Another lock of the file is refused, also in the same process.
    vmk::FileLock second(path());
    EXPECT_EQ(second.tryLock(), LockResult::HeldElsewhere);
    EXPECT_FALSE(second.isLocked());

    first.unlock();
    EXPECT_EQ(second.tryLock(), LockResult::Locked);
    EXPECT_TRUE(QFile::exists(path())); // the file stays; only the lock goes
}

TEST_F(FileLockTest, AKilledHolderLeavesNoLockBehind)
{
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        vmk::FileLock lock(path());
        const char answer = lock.tryLock() == LockResult::Locked ? 'y' : 'n';
        [[maybe_unused]] const ssize_t written = ::write(ready[1], &answer, 1);
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char answer = 0;
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(answer, 'y');

    vmk::FileLock lock(path());
    EXPECT_EQ(lock.tryLock(), LockResult::HeldElsewhere);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(lock.tryLock(), LockResult::Locked);
}

// A program started while the lock is held (the data server, a helper) does not inherit it: the
// lock ends with its holder, not with the last program it started.
TEST_F(FileLockTest, StartedProgramsDoNotKeepTheLock)
{
    vmk::FileLock lock(path());
    ASSERT_EQ(lock.tryLock(), LockResult::Locked);
    QProcess started;
    started.start(QStringLiteral("sleep"), {QStringLiteral("600")});
    ASSERT_TRUE(started.waitForStarted());
    lock.unlock();

    vmk::FileLock again(path());
    EXPECT_EQ(again.tryLock(), LockResult::Locked);
    started.kill();
    started.waitForFinished();
}

TEST_F(FileLockTest, AFileThatCannotBeMadeSaysWhyAndOneRemovedIsNoLongerAtItsPath)
{
    vmk::FileLock missing(m_dir.filePath(QStringLiteral("no/such/folder/project.lock")));
    EXPECT_EQ(missing.tryLock(), LockResult::Failed);
    EXPECT_EQ(missing.errorString(), QString::fromLocal8Bit(std::strerror(ENOENT)));

    vmk::FileLock lock(path());
    ASSERT_EQ(lock.tryLock(), LockResult::Locked);
    EXPECT_TRUE(lock.isLockAtPath());
    ASSERT_TRUE(QFile::remove(path()));
    EXPECT_FALSE(lock.isLockAtPath());
    // A new file at the path is free: the lock stayed with the removed one.
    vmk::FileLock fresh(path());
    EXPECT_EQ(fresh.tryLock(), LockResult::Locked);
    EXPECT_FALSE(lock.isLockAtPath());
}
