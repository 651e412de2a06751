/*
 * Checks the account store through real files in temporary folders. One store object writes two
 * users, and a second one loads the same path to verify passwords against what reached the disk.
 * The raw file is then searched for the clear text, and a damaged file and an unwritable path show
 * how loading and saving fail.
 */
#include "HttpAccountStore.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened reads as empty instead of failing here, so the caller's own checks
// have to notice it.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(HttpAccountStore, KeepsSaltedHashesThatOnlyTheRightPasswordMatches)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("users.json");
    HttpAccountStore store(path);
    ASSERT_TRUE(store.load());
    ASSERT_TRUE(store.setPassword("ann", "s3cret&=%密码"));
    ASSERT_TRUE(store.setPassword("bob", "s3cret&=%密码"));

    HttpAccountStore reloaded(path);
    ASSERT_TRUE(reloaded.load());
    EXPECT_TRUE(reloaded.verify("ann", "s3cret&=%密码"));
    EXPECT_FALSE(reloaded.verify("ann", "s3cret&=%密"));
    EXPECT_FALSE(reloaded.verify("ann", ""));
    EXPECT_FALSE(reloaded.verify("carl", "s3cret&=%密码"));

    const QByteArray file = readFile(path);
    EXPECT_FALSE(file.contains("s3cret"));
    // Same password, different salts: the two hashes differ.
    const int first = file.indexOf("\"hash\"");
    // The search starts one past the first match to reach the other user's entry; with a single
    // entry it gives -1 and the assertion below stops the test.
    const int second = file.indexOf("\"hash\"", first + 1);
    ASSERT_GT(second, first);
    EXPECT_NE(file.mid(first, 60), file.mid(second, 60));
}

TEST(HttpAccountStore, ADamagedFileIsAnErrorAndAFailedSaveKeepsTheOldUsers)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("users.json");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"users":[{"name":"ann","salt":"","hash":"","iterations":1}]})");
    file.close();
    HttpAccountStore damaged(path);
    QString error;
    EXPECT_FALSE(damaged.load(&error));
    EXPECT_FALSE(error.isEmpty());

    // A plain file stands where the parent folder would have to be, so the save fails whatever
    // rights the test runs with.
    QFile blocker(dir.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    HttpAccountStore unwritable(dir.filePath("blocker/users.json"));
    EXPECT_FALSE(unwritable.setPassword("ann", "x", &error));
    EXPECT_FALSE(unwritable.contains("ann"));
    EXPECT_FALSE(unwritable.setPassword("", "x", &error));
}

} // namespace
